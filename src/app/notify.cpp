/*
 * Delivers a result as beeps, a message box or a timed notice, depending on the current settings.
 * The variadic entry point only packs its arguments for the va_list one, which reads the style
 * once and chooses the output.
 */
#include "app/notify.h"

#include "app/message_text.h"
#include "app/timed_notice.h"
#include "platform/dos/beep.h"
#include "platform/pm/pmwin.h"
#include "settings/current_settings.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

namespace {

// The three rising tones of the beep style: frequency in hertz, duration in milliseconds.
struct Tone {
    ULONG frequency;
    ULONG duration;
};
constexpr Tone NoticeTones[] = {{1000, 100}, {2000, 150}, {3000, 200}};

void showInformationBox(PCSZ caption, PCSZ text) {
    WinMessageBox(HWND_DESKTOP, WinQueryActiveWindow(HWND_DESKTOP), text, caption, 0,
                  MB_OK | MB_INFORMATION | MB_MOVEABLE);
}

} // namespace

ULONG notifyStyle() {
    const SettingsRegistry* settings = currentSettings();
    if (settings == nullptr)
        return NotifyStyleMessageBox;
    // Only the low byte counts: 258 (0x102) acts as style 2, and -1 becomes 255, which selects the
    // timed notice.
    return static_cast<ULONG>(settings->getInt(SettingNotifyStyle)) & 0xFF;
}

void notifyV(PCSZ caption, PCSZ format, va_list values) {
    ULONG style = notifyStyle();
    if (style == NotifyStyleBeeps) {
        // The tones sound one after another, 450 milliseconds in all, and the return leaves the
        // caption, format and values unused.
        for (const Tone& tone : NoticeTones)
            DosBeep(tone.frequency, tone.duration);
        return;
    }
    // Formatted once, since the values may not be read twice; the notice and its fallback box
    // share this text.
    const std::string text = messageText(format, values);
    if (style == NotifyStyleMessageBox) {
        showInformationBox(caption, text.c_str());
        return;
    }
    // A language module without the notice dialog still tells the result, in a box.
    if (!showTimedNotice(caption, text.c_str()))
        showInformationBox(caption, text.c_str());
}

void notify(PCSZ caption, PCSZ format, ...) {
    va_list values;
    va_start(values, format);
    notifyV(caption, format, values);
    va_end(values);
}
