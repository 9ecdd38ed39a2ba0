#include "KeyPress.h"

#include "KeyCharacters.h"
#include "RunHandler.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <optional>
#include <utility>

namespace timer {
namespace {

constexpr char kBeyondSingleByte = 127;

char KeyFor(char32_t typed) {
    return typed < 0x80 ? static_cast<char>(typed) : kBeyondSingleByte;
}

// Keys whose character the control acts on itself when the handler lets it pass.
std::optional<char> EditingKeyCharacter(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return kBackspaceKey;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnterKey;
    case Qt::Key_Escape:
        return kEscapeKey;
    default:
        return std::nullopt;
    }
}

// Qt inserts a key's text unless it is all control characters or the key comes with Ctrl
// or Ctrl+Shift alone (Ctrl+V and the other edit commands), where only a formatting
// character such as a zero-width joiner goes in. This takes in at least all of that.
bool TypesText(const QKeyEvent& event) {
    const QString text = event.text();
    const bool printable = std::any_of(
        text.begin(), text.end(), [](QChar c) { return c.category() != QChar::Other_Control; });
    if (!printable) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool command =
        modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    return !command || text.front().category() == QChar::Other_Format;
}

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QLineEdit& edit, std::function<void(char& key)> handler)
        : QObject(&edit), edit_(edit), handler_(std::move(handler)) {
        edit_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &edit_) {
            if (event->type() == QEvent::KeyPress) {
                return OnKey(static_cast<QKeyEvent&>(*event));
            }
            if (event->type() == QEvent::InputMethod) {
                return OnInputMethod(static_cast<QInputMethodEvent&>(*event));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // True swallows the key.
    bool OnKey(const QKeyEvent& event) {
        if (const std::optional<char> editing = EditingKeyCharacter(event.key())) {
            char key = *editing;
            if (!Press(key)) {
                return true;
            }
            if (key == *editing) {
                return false;
            }
            Apply(key, static_cast<unsigned char>(*editing));
            return true;
        }
        if (!TypesText(event)) {
            return false;
        }
        Type(event.text());
        return true;
    }

    // The composition shown while a sequence is being typed, and text the input method
    // replaces, go on as they came; only the committed characters wait for the handler.
    // Qt replaces, then inserts the commit, then shows the composition: so do these steps.
    bool OnInputMethod(const QInputMethodEvent& event) {
        if (event.commitString().isEmpty()) {
            return false;
        }
        QInputMethodEvent replace;
        replace.setCommitString(QString(), event.replacementStart(), event.replacementLength());
        QCoreApplication::sendEvent(&edit_, &replace);
        Type(event.commitString());
        QInputMethodEvent compose(event.preeditString(), event.attributes());
        QCoreApplication::sendEvent(&edit_, &compose);
        return true;
    }

    // Each character is a key press of its own; once one has taken the focus away
    // (Enter), the rest no longer belong to this control.
    void Type(const QString& text) {
        for (const char32_t typed : text.toUcs4()) {
            if (edit_.window()->focusWidget() != &edit_) {
                return;
            }
            char key = KeyFor(typed);
            if (Press(key)) {
                Apply(key, typed);
            }
        }
    }

    // False when the handler raised an error.
    bool Press(char& key) {
        return RunHandler([&] { handler_(key); });
    }

    void Apply(char key, char32_t typed) {
        if (key == 0) {
            return;
        }
        if (key == kBackspaceKey) {
            edit_.backspace();
            return;
        }
        const char32_t character = key == KeyFor(typed) ? typed : static_cast<unsigned char>(key);
        if (QChar::category(character) == QChar::Other_Control) {
            return;
        }
        edit_.insert(QString::fromUcs4(&character, 1));
    }

    QLineEdit& edit_;
    std::function<void(char& key)> handler_;
};

} // namespace

void OnKeyPress(QLineEdit& edit, std::function<void(char& key)> handler) {
    new KeyPressFilter(edit, std::move(handler));
}

} // namespace timer
