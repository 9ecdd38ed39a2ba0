#pragma once

#include "Application.h"
#include "ManualWakeup.h"
#include "ProgramIdentity.h"
#include "TimerUnit.h"
#include "VirtualScreens.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QString>
#include <QStringList>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace timer::testing {

// The window's controls, found by the names its form description gives them.
struct Controls {
    explicit Controls(const QWidget& form)
        : Display(Find<QLabel>(form, "Display")),
          StartButton(Find<QPushButton>(form, "StartButton")),
          Button2(Find<QPushButton>(form, "Button2")), Button3(Find<QPushButton>(form, "Button3")),
          FormatCombo(Find<QComboBox>(form, "FormatCombo")),
          TimeEdit(Find<QLineEdit>(form, "TimeEdit")),
          StartAction(Find<QAction>(form, "StartAction")),
          PauseAction(Find<QAction>(form, "PauseAction")),
          SetAction(Find<QAction>(form, "SetAction")) {}

    QLabel* Display;
    QPushButton* StartButton;
    QPushButton* Button2;
    QPushButton* Button3;
    QComboBox* FormatCombo;
    QLineEdit* TimeEdit;
    QAction* StartAction;
    QAction* PauseAction;
    QAction* SetAction;

private:
    template <typename T> static T* Find(const QWidget& form, const char* name) {
        T* found = form.findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) {
            qFatal("the window has no %s", name);
        }
        return found;
    }
};

inline Controls ControlsOf(const std::unique_ptr<TForm1>& form) {
    return Controls(*form);
}

// The folder of the settings file below $XDG_CONFIG_HOME, and the file itself.
inline QString SettingsFolder() {
    return QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME")) + "/" +
           QString::fromUtf8(identity::kSettingsFolder.data(), identity::kSettingsFolder.size());
}
inline QString SettingsFile() {
    return SettingsFolder() + "/" +
           QString::fromUtf8(identity::kSettingsFileName.data(),
                             identity::kSettingsFileName.size());
}

// Bounds kept by an earlier run, as the settings hand them to the scaling component: in their
// stored order, height first.
inline void KeepStoredBounds(TElasticForm& elastic, const elastic::Bounds& bounds) {
    elastic.SetSavedBound(elastic::Bound::Height, bounds.height);
    elastic.SetSavedBound(elastic::Bound::Width, bounds.width);
    elastic.SetSavedBound(elastic::Bound::Top, bounds.top);
    elastic.SetSavedBound(elastic::Bound::Left, bounds.left);
}

// Each test starts from a first run: no settings left by the window of the test before.
inline void ForgetSettings() {
    QDir(SettingsFolder()).removeRecursively();
}

// The real window, shown and active, its tick source on a clock the test drives.
// The beeps go to the beeper given, or to the speakers.
inline std::unique_ptr<TForm1> ShowWindow(ManualWakeup** clock = nullptr,
                                          Beeper* beeper = nullptr) {
    auto form = std::make_unique<TForm1>(beeper != nullptr ? *beeper : TForm1::SystemBeeper());
    auto wakeup = std::make_unique<ManualWakeup>();
    if (clock != nullptr) {
        *clock = wakeup.get();
    }
    form->Timer1->SetWakeup(std::move(wakeup));
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) {
        return nullptr;
    }
    return form;
}

// An error box that no test asked for fails the running test at once, with its text,
// where a real box would wait for a click until the watchdog ends the run.
inline void FailOnErrorBox() {
    TApplication::Instance()->SetErrorBoxHook([](const QString& caption, const QString& text) {
        QTest::qFail(qPrintable("an unexpected error box, " + caption + ": " + text), __FILE__,
                     __LINE__);
    });
}

// The real, modal error box, for the tests that drive it.
struct RealErrorBox {
    RealErrorBox() { TApplication::Instance()->SetErrorBoxHook({}); }
    ~RealErrorBox() { FailOnErrorBox(); }
    RealErrorBox(const RealErrorBox&) = delete;
    RealErrorBox& operator=(const RealErrorBox&) = delete;
};

// Collects what the error box would have shown instead of blocking on it.
struct ErrorBoxes {
    ErrorBoxes() {
        TApplication::Instance()->SetErrorBoxHook(
            [this](const QString& caption, const QString& text) {
                captions << caption;
                texts << text;
            });
    }
    ~ErrorBoxes() { FailOnErrorBox(); }
    ErrorBoxes(const ErrorBoxes&) = delete;
    ErrorBoxes& operator=(const ErrorBoxes&) = delete;

    QStringList captions;
    QStringList texts;
};

} // namespace timer::testing

// A Qt Test main that builds the program's own application object. However the test is
// started, its settings live in a folder of its own that goes with it, an error box it did
// not expect fails it, and the offscreen platform's screens count as real, so that the bounds
// the window keeps are those it has.
#define TIMER_QTEST_MAIN(TestClass)                                                                \
    int main(int argc, char** argv) {                                                              \
        const QTemporaryDir config;                                                                \
        if (!config.isValid() || !qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()))) {  \
            qFatal("no temporary settings folder");                                                \
        }                                                                                          \
        timer::TApplication application(argc, argv);                                               \
        timer::testing::FailOnErrorBox();                                                          \
        timer::SetVirtualScreenPlatforms({});                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
