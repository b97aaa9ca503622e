// Every dialog of every language module (each lang/NAME with NAME.rc, built to NAME.dll) on the
// Qt screen with the screen's own font: no text clipped, no control outside its dialog, no two
// controls overlapping. A dialog added to a module is checked here without further ado.
#include "module_contents.h"
#include "platform/dos/module.h"
#include "platform/pm/window_class.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/widgets.h"
#include "platform/qt/window_text.h"
#include "platform/resource_types.h"
#include "qt/qt_test_support.h"
#include "support/qt_layout_check.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Loads each dialog found in the built modules and has its layout measured on the Qt screen. The
// list of dialogs is made when googletest registers the tests, before one of them runs, so the
// module libraries must already be built by then. A module that cannot be read adds no dialogs to
// that list; the plain test at the end fails for it instead, so it does not go unnoticed.
struct ModuleDialog {
    std::string module; // "deutsch"
    ULONG id;
};

std::vector<std::string> moduleNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(TARVO_SOURCE_DIR) / "lang")) {
        const std::string name = entry.path().filename().string();
        // A directory counts as a module only if it holds a script of its own name, such as
        // deutsch/deutsch.rc; other entries of lang are passed over.
        if (fs::exists(entry.path() / (name + ".rc")))
            names.push_back(name);
    }
    return names;
}

std::string modulePath(const std::string& name) {
    return std::string(TARVO_BIN_DIR) + "/" + name + ".dll";
}

std::vector<ModuleDialog> everyDialog() {
    std::vector<ModuleDialog> dialogs;
    for (const std::string& name : moduleNames()) {
        ModuleContents contents;
        std::string reason;
        if (!readModule(modulePath(name), contents, reason))
            continue; // reported by EveryModuleHasDialogs
        for (const auto& [id, dialog] : contents.dialogs)
            dialogs.push_back({name, id});
    }
    return dialogs;
}

class ModuleDialogLayout : public QtDriverTest, public ::testing::WithParamInterface<ModuleDialog> {
protected:
    void TearDown() override {
        // Freed here because a failed ASSERT leaves the test body early. The handle is still 0 if
        // nothing was loaded.
        if (module != 0)
            DosFreeModule(module);
        QtDriverTest::TearDown();
    }
    HMODULE module = 0;
};

TEST_P(ModuleDialogLayout, FitsOnTheScreen) {
    const ModuleDialog& d = GetParam();
    ASSERT_EQ(DosLoadModule(nullptr, 0, modulePath(d.module).c_str(), &module), NO_ERROR);
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, module, d.id, nullptr);
    ASSERT_NE(dialog, 0u);
    WinShowWindow(dialog, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, dialog);
    driver->flush();
    const LayoutReport report = checkLayout(*driver, dialog);
    // Without this a dialog in which nothing was checked would pass with an empty problem list.
    EXPECT_GT(report.checked, 0) << report.missing << " without a widget";
    for (const std::string& problem : report.problems)
        ADD_FAILURE() << d.module << ".dll, dialog " << d.id << ": " << problem;
    WinDestroyWindow(dialog);
}

// The text a widget shows with its mnemonic ("&" before the letter), or "" for widgets that
// show none; buttons must keep no Qt shortcut of their own (Alt and the letter are the dialog
// manager's, which would otherwise never see them).
QString shownMnemonic(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        EXPECT_TRUE(button->shortcut().isEmpty()) << button->text().toStdString();
        return button->text();
    }
    if (auto* label = dynamic_cast<TextLabel*>(widget))
        return label->mnemonic();
    return {};
}

// Every mnemonic of every dialog is shown: Alt and that letter is the only way to it.
TEST_P(ModuleDialogLayout, ShowsEveryMnemonicUnderlined) {
    const ModuleDialog& d = GetParam();
    ASSERT_EQ(DosLoadModule(nullptr, 0, modulePath(d.module).c_str(), &module), NO_ERROR);
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, module, d.id, nullptr);
    ASSERT_NE(dialog, 0u);
    WinShowWindow(dialog, TRUE);
    driver->flush();
    for (HWND control : childrenOf(dialog)) {
        const std::string text = windowText(control);
        if (text.find('~') == std::string::npos || windowClassName(control) == WC_ENTRYFIELD)
            continue;
        SCOPED_TRACE(d.module + ".dll, dialog " + std::to_string(d.id) + ": " + text);
        EXPECT_EQ(shownMnemonic(driver->widgetOf(control)), mnemonicText(text));
    }
    // The menu bar of the main window, with every submenu.
    if (WinLoadMenu(dialog, module, d.id) != 0) {
        driver->flush();
        auto* frame = dynamic_cast<FrameWidget*>(driver->widgetOf(dialog));
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->menuBar(), nullptr);
        int underlined = 0;
        const QList<QAction*> bar = frame->menuBar()->actions();
        std::vector<QAction*> actions(bar.begin(), bar.end());
        while (!actions.empty()) {
            QAction* action = actions.back();
            actions.pop_back();
            underlined += action->text().contains(QLatin1Char('&')) ? 1 : 0;
            if (action->menu() != nullptr)
                for (QAction* inner : action->menu()->actions())
                    actions.push_back(inner);
        }
        EXPECT_GT(underlined, 20);
    }
    WinDestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleDialogLayout, ::testing::ValuesIn(everyDialog()),
                         [](const ::testing::TestParamInfo<ModuleDialog>& info) {
                             // Gives names like deutsch_dialog_1. googletest accepts only letters,
                             // digits and underscores here, and the directory name goes in
                             // unchanged.
                             return info.param.module + "_dialog_" + std::to_string(info.param.id);
                         });

TEST(ModuleDialogs, EveryModuleHasItsDialogs) {
    for (const std::string& name : moduleNames()) {
        ModuleContents contents;
        std::string reason;
        ASSERT_TRUE(readModule(modulePath(name), contents, reason)) << reason;
        EXPECT_TRUE(contents.dialogs.contains(1)) << name << " has no main window";
    }
}

} // namespace
