// The widgets of the control classes (internal to the screen driver; createMirrorWidget
// builds them). Each shows its window's text and state and reports the person's actions with
// postInput.
#pragma once

#include "platform/qt/field_text.h"
#include "platform/qt/mirror_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

class ModelItems;

// A container without a look of its own: a frame inside another window, or a window of a
// class the screen does not know (its children still show).
class PlainWindow : public QWidget, public MirrorWidget {
public:
    PlainWindow(HWND window, QWidget* parent);
    QWidget* container() override { return this; }
    bool isBackground() const override { return true; }
};

// Static text (SS_TEXT): alignment and word wrap from the DT_* bits.
class TextLabel : public QLabel, public MirrorWidget {
public:
    TextLabel(HWND window, QWidget* parent);
    QWidget* container() override { return this; }
    bool isBackground() const override { return true; }
    void showText(const std::string& text) override;
    // The text drawn with its mnemonic ("&" before the letter), "" for a text without one.
    const QString& mnemonic() const { return shownMnemonic; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownMnemonic;
};

// SS_BITMAP and SS_ICON: the image named by the text "#id".
class ImageLabel : public QLabel, public MirrorWidget {
public:
    ImageLabel(HWND window, QWidget* parent, bool icon);
    QWidget* container() override { return this; }
    bool isBackground() const override { return true; }
    void showText(const std::string& text) override;

private:
    bool icon;
};

// The filled and framed rectangles of the static class.
class RectangleWidget : public QFrame, public MirrorWidget {
public:
    RectangleWidget(HWND window, QWidget* parent, ULONG kind);
    QWidget* container() override { return this; }
    bool isBackground() const override { return true; }
};

class GroupFrame : public QGroupBox, public MirrorWidget {
public:
    GroupFrame(HWND window, QWidget* parent);
    QWidget* container() override { return this; }
    bool isBackground() const override { return true; }
    void showText(const std::string& text) override;
};

class PushButton : public QPushButton, public MirrorWidget {
public:
    PushButton(HWND window, QWidget* parent);
    QWidget* container() override { return this; }
    KeyOwner keyOwner() const override { return KeyOwner::button; }
    void showText(const std::string& text) override;
    void showState(const ControlView& view) override;
};

class CheckBox : public QCheckBox, public MirrorWidget {
public:
    CheckBox(HWND window, QWidget* parent);
    QWidget* container() override { return this; }
    KeyOwner keyOwner() const override { return KeyOwner::button; }
    void showText(const std::string& text) override;
    void showState(const ControlView& view) override;

protected:
    void nextCheckState() override;
};

class RadioButton : public QRadioButton, public MirrorWidget {
public:
    RadioButton(HWND window, QWidget* parent);
    QWidget* container() override { return this; }
    KeyOwner keyOwner() const override { return KeyOwner::button; }
    void showText(const std::string& text) override;
    void showState(const ControlView& view) override;

protected:
    void nextCheckState() override;
};

// Entry field: the text limit counts bytes of a code page, so the model takes or refuses what
// the person types and the field shows the model's text again.
class EntryField : public QLineEdit, public MirrorWidget {
public:
    EntryField(HWND window, QWidget* parent);
    QWidget* container() override { return this; }
    KeyOwner keyOwner() const override { return KeyOwner::lineEdit; }
    void showText(const std::string& text) override;
    void showState(const ControlView& view) override;

private:
    FieldText shownText;  // the text shown, with the model's bytes of each character
    int pendingEdits = 0; // the person's edits not yet shown back from the model
};

// Numeric spin button: the arrows step the model's value (which wraps at the limits).
class SpinButton : public QSpinBox, public MirrorWidget {
public:
    SpinButton(HWND window, QWidget* parent);
    QWidget* container() override { return this; }
    KeyOwner keyOwner() const override { return KeyOwner::spinBox; }
    void showText(const std::string& text) override;
    void showState(const ControlView& view) override;
    void stepBy(int steps) override;

private:
    FieldText shownText; // the text of its field, with the model's bytes
};

// List box over a model that reads the items from the window when Qt shows them, so that
// long lists cost nothing until they are seen.
class ListBox : public QListView, public MirrorWidget {
public:
    ListBox(HWND window, QWidget* parent);
    QWidget* container() override { return this; }
    KeyOwner keyOwner() const override { return KeyOwner::list; }
    void showState(const ControlView& view) override;

private:
    void selectionByPerson(const QItemSelection& selected, const QItemSelection& deselected);
    ModelItems* items;
    LONG shownTopIndex = -1;
};

// Drop-down combo box: its field (editable with CBS_DROPDOWN) and its list.
class ComboBox : public QComboBox, public MirrorWidget {
public:
    ComboBox(HWND window, QWidget* parent);
    QWidget* container() override { return this; }
    KeyOwner keyOwner() const override { return KeyOwner::comboBox; }
    QtRect placement(const QtRect& rect) const override;
    void showText(const std::string& text) override;
    void showState(const ControlView& view) override;
    void showPopup() override;
    void hidePopup() override;

private:
    ModelItems* items;
    FieldText shownText;     // the text of its field (CBS_DROPDOWN), with the model's bytes
    bool updating = false;   // the model opens or closes the list
    bool popupShown = false; // the list is open on the screen
};
