#include "TimerUnit.h"

#include "Actions.h"
#include "DesignProperties.h"
#include "Dispatch.h"
#include "DisplayText.h"
#include "ElasticDesign.h"
#include "KeyPress.h"
#include "MessageBeep.h"
#include "PopupShortcuts.h"
#include "Settings.h"
#include "TypedKey.h"
#include "UsageHint.h"
#include "ui_TimerUnit.h"

#include <QFocusEvent>
#include <QTimer>

namespace timer {
namespace {

QColor ToQColor(const Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : TForm(parent), Timer1(new TTimer(this)), ElasticForm1(new TElasticForm(*this)),
      ui(std::make_unique<Ui::TForm1>()),
      FAlarmNotice(*this, MakeDesktopNotifier(), [this] { ui->PauseAction->trigger(); }) {
    ui->setupUi(this);
    ApplyDesignProperties(*this);
    ElasticForm1->SetDesignScreen(design::kScreen);
    ElasticForm1->SetDesignFormBounds(design::kFormBounds);
    ElasticForm1->SetDesignFormClient({225, 133});
    ElasticForm1->SetDesignFont(font().pointSize());
    ui->TimeEdit->installEventFilter(this);
    ShowUsageHint({ui->Display, ui->TimeEdit},
                  UsageHint(*ui->StartAction, *ui->PauseAction, *ui->SetAction));
    OnKeyPress(*ui->TimeEdit, [this](char& key) { TimeEditKeyPress(key); });

    RunShortcutsFromPopups(*this);
    BindButton(*ui->StartButton, *ui->StartAction);
    BindButton(*ui->Button2, *ui->PauseAction);
    BindButton(*ui->Button3, *ui->SetAction);
    OnExecute(*ui->StartAction, [this] { StartActionExecute(); });
    OnExecute(*ui->PauseAction, [this] { PauseActionExecute(); });
    OnExecute(*ui->SetAction, [this] { SetActionExecute(); });
    connect(ui->FormatCombo, &QComboBox::activated, this,
            [this] { Dispatch([this] { FormatComboChange(); }); });

    Timer1->OnTimer = [this](std::uint64_t periods) { Timer1Timer(periods); };
    Dispatch([this] { Timer1->SetEnabled(true); });

    Dispatch([this] { FormCreate(); });
}

TForm1::~TForm1() {
    Dispatch([this] { FormDestroy(); });
}

void TForm1::FormCreate() {
    InitTimer();
}

void TForm1::FormDestroy() {
    DoneTimer();
}

void TForm1::InitTimer() {
    FCountdown.Reset();
    LoadSettings(*this);
}

void TForm1::DoneTimer() {
    FSaveAtExit.reset();
    SaveSettings(*this);
}

void TForm1::Timer1Timer(std::uint64_t periods) {
    FCountdown.Tick(periods);
}

void TForm1::StartActionExecute() {
    FCountdown.Start();
}

void TForm1::PauseActionExecute() {
    FCountdown.Pause();
    FAlarmNotice.Stopped();
}

void TForm1::FormatComboChange() {
    FCountdown.ShowFormat();
}

void TForm1::SetActionExecute() {
    Timer1->SetEnabled(false);
    FAlarmNotice.Stopped();
    if (ui->TimeEdit->isVisible()) {
        return;
    }
    ui->TimeEdit->setGeometry(ui->Display->geometry());
    ui->TimeEdit->setText(QString::fromStdString(FCountdown.ResetTime()));
    ui->TimeEdit->setFont(ui->Display->font());
    QPalette palette = ui->TimeEdit->palette();
    palette.setColor(QPalette::Text, Qt::black);
    ui->TimeEdit->setPalette(palette);
    ui->TimeEdit->show();
    ui->TimeEdit->setFocus(Qt::OtherFocusReason);
}

void TForm1::TimeEditKeyPress(char& key) {
    switch (JudgeTypedKey(ui->TimeEdit->text().toStdString(), key)) {
    case TypedKey::Insert:
        break;
    case TypedKey::Swallow:
        key = 0;
        break;
    case TypedKey::EndEntry:
        key = 0;
        ui->StartButton->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void TForm1::TimeEditExit() {
    FCountdown.ApplyResetTime(ui->TimeEdit->text().toStdString());
    ui->TimeEdit->hide();
}

// From its first showing, when it has been placed, what the window holds is saved even if
// the process ends without destroying it (the display gone), with the bounds it last had.
void TForm1::showEvent(QShowEvent* event) {
    if (!FSaveAtExit) {
        FSaveAtExit.emplace(static_cast<const SettingsSeam&>(*this));
    }
    KeepBoundsForExit();
    TForm::showEvent(event);
}

void TForm1::moveEvent(QMoveEvent* event) {
    KeepBoundsForExit();
    TForm::moveEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    KeepBoundsForExit();
    TForm::resizeEvent(event);
}

void TForm1::KeepBoundsForExit() {
    if (FSaveAtExit) {
        FSaveAtExit->KeepBounds(Bounds());
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->TimeEdit) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (const auto reason = static_cast<QFocusEvent*>(event)->reason();
                reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason) {
                ui->TimeEdit->selectAll();
            }
            break;
        case QEvent::FocusOut:
            OnTimeEditFocusOut(static_cast<QFocusEvent*>(event)->reason());
            break;
        default:
            break;
        }
    }
    return TForm::eventFilter(watched, event);
}

// Switching to another program, or opening the field's own menu, is not leaving it.
void TForm1::OnTimeEditFocusOut(Qt::FocusReason reason) {
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        return;
    }
    bool applied = false;
    Dispatch([&] {
        TimeEditExit();
        applied = true;
    });
    // A text that could not be applied stays open for correction, with the focus back in it.
    if (!applied && ui->TimeEdit->isVisible()) {
        QTimer::singleShot(0, ui->TimeEdit,
                           [this] { ui->TimeEdit->setFocus(Qt::OtherFocusReason); });
    }
}

int TForm1::FormatIndex() const {
    return ui->FormatCombo->currentIndex();
}

void TForm1::SetFormatIndex(int index) {
    const QSignalBlocker quiet(ui->FormatCombo);
    ui->FormatCombo->setCurrentIndex(index >= 0 && index < ui->FormatCombo->count() ? index : -1);
}

// Screen readers hear the time left, not just a number.
void TForm1::SetDisplayCaption(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    ui->Display->setText(text);
    ui->Display->setAccessibleName(tr("Time left: %1").arg(text));
}

// Most ticks keep the colours: setting an unchanged palette would still repaint and
// re-polish the label every second.
void TForm1::SetDisplayColors(const DisplayColors& colors) {
    QPalette palette = ui->Display->palette();
    const QColor background = ToQColor(colors.background);
    const QColor font = ToQColor(colors.font);
    if (palette.color(QPalette::Window) == background &&
        palette.color(QPalette::WindowText) == font) {
        return;
    }
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, font);
    ui->Display->setPalette(palette);
}

void TForm1::SetTickEnabled(bool enabled) {
    Timer1->SetEnabled(enabled);
    if (enabled) {
        PrepareMessageBeep();
    }
}

void TForm1::Beep() {
    MessageBeep(0);
}

void TForm1::ReachedZero() {
    FAlarmNotice.ReachedZero(FCountdown.ResetTime());
}

std::string TForm1::ResetTime() const {
    return FCountdown.ResetTime();
}

void TForm1::SetResetTime(std::string text) {
    FCountdown.SetResetTime(std::move(text));
}

void TForm1::CountFromResetTime() {
    FCountdown.CountFromResetTime();
}

FormBounds TForm1::Bounds() const {
    return ElasticForm1->BoundsToKeep();
}

void TForm1::SetStartBound(FormBound bound, int value) {
    ElasticForm1->SetSavedBound(bound, value);
}

} // namespace timer
