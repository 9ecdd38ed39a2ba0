#include "TimerUnit.h"

#include "Actions.h"
#include "DesignProperties.h"
#include "ElasticDesign.h"
#include "MessageBeep.h"
#include "PopupShortcuts.h"
#include "RunHandler.h"
#include "UsageHint.h"
#include "ui_TimerUnit.h"

namespace timer {
namespace {

QColor ToQColor(const Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

class MessageBeeper final : public Beeper {
public:
    void Prepare() override { PrepareMessageBeep(); }
    void Beep() override { MessageBeep(0); }
};

} // namespace

Beeper& TForm1::SystemBeeper() {
    static MessageBeeper beeper;
    return beeper;
}

TForm1::TForm1(Beeper& beeper)
    : Timer1(new TTimer(this)), ElasticForm1(new TElasticForm(*this)),
      ui(std::make_unique<Ui::TForm1>()),
      FAlarmNotice(*this, MakeDesktopNotifier(), [this] { ui->PauseAction->trigger(); }),
      FProgress(MakeLauncherEntry()), FSleep(MakeSleepBlocker()), FStaysOnTop(*this),
      FLogic(*this, {beeper, FAlarmNotice, FProgress, FSleep}) {
    // Before the controls are made, so that the window manager answers while they are.
    ElasticForm1->AskFrameAhead();
    {
        const DesignPropertyWatch designProperties(*this);
        ui->setupUi(this);
    }
    TimeEdit = new TEdit(*ui->TimeEdit);
    ElasticForm1->SetDesignScreen(design::kScreen);
    ElasticForm1->SetDesignFormBounds(design::kFormBounds);
    // The form description's geometry is the design's client area.
    ElasticForm1->SetDesignFormClient({width(), height()});
    ElasticForm1->SetDesignFont(font().pointSize());
    ShowUsageHint({ui->Display, ui->TimeEdit},
                  UsageHint(*ui->StartAction, *ui->PauseAction, *ui->SetAction));

    RunShortcutsFromPopups(*this);
    BindButton(*ui->StartButton, *ui->StartAction);
    BindButton(*ui->Button2, *ui->PauseAction);
    BindButton(*ui->Button3, *ui->SetAction);
    OnExecute(*ui->StartAction, [this] { StartActionExecute(); });
    OnExecute(*ui->PauseAction, [this] { PauseActionExecute(); });
    OnExecute(*ui->SetAction, [this] { SetActionExecute(); });
    connect(ui->FormatCombo, &QComboBox::activated, this,
            [this] { RunHandler([this] { FormatComboChange(); }); });
    TimeEdit->OnKeyPress = [this](char& key) { TimeEditKeyPress(key); };
    TimeEdit->OnExit = [this] { TimeEditExit(); };

    // What a signal or a lost display saves must know of it too.
    FStaysOnTop.Changed = [this] { FLogic.KeepForExit(); };

    Timer1->OnTimer = [this](std::uint64_t periods) { Timer1Timer(periods); };
    RunHandler([this] { Timer1->SetEnabled(true); });

    RunHandler([this] { FormCreate(); });
}

TForm1::~TForm1() {
    RunHandler([this] { FormDestroy(); });
}

// The hidden field holds the reset time from the start: opening it then sets no new text,
// which screen readers would hear of before its focus.
void TForm1::FormCreate() {
    FLogic.InitTimer();
    TimeEdit->SetText(FLogic.Engine().ResetTime());
}

void TForm1::FormDestroy() {
    FLogic.DoneTimer();
}

void TForm1::Timer1Timer(std::uint64_t periods) {
    FLogic.Tick(periods);
}

void TForm1::StartActionExecute() {
    FLogic.Start();
}

void TForm1::PauseActionExecute() {
    FLogic.Pause();
}

void TForm1::SetActionExecute() {
    FLogic.Set();
}

void TForm1::FormatComboChange() {
    FLogic.ShowFormat();
}

void TForm1::TimeEditKeyPress(char& key) {
    FLogic.EditorKeyPress(key);
}

void TForm1::TimeEditExit() {
    FLogic.EditorExit();
}

void TForm1::StartFrom(std::string duration) {
    RunHandler([&] { FLogic.StartFrom(std::move(duration)); });
}

// From its first showing, when it has been placed, what the window holds is saved even if
// the process ends without destroying it (the display gone), with the bounds it last had.
void TForm1::showEvent(QShowEvent* event) {
    FLogic.ArmSaveAtExit();
    TForm::showEvent(event);
}

void TForm1::moveEvent(QMoveEvent* event) {
    FLogic.KeepForExit();
    TForm::moveEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    FLogic.KeepForExit();
    TForm::resizeEvent(event);
}

int TForm1::FormatIndex() const {
    return ui->FormatCombo->currentIndex();
}

void TForm1::SetFormatIndex(int index) {
    const QSignalBlocker quiet(ui->FormatCombo);
    ui->FormatCombo->setCurrentIndex(index);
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

bool TForm1::TickEnabled() const {
    return Timer1->Enabled();
}

void TForm1::SetTickEnabled(bool enabled) {
    Timer1->SetEnabled(enabled);
}

void TForm1::SetStartBound(Bound bound, int value) {
    ElasticForm1->SetSavedBound(bound, value);
}

void TForm1::SetOptions(const WindowOptions& options) {
    FStaysOnTop.Restore(options.alwaysOnTop);
}

bool TForm1::EditorOpen() const {
    return ui->TimeEdit->isVisible();
}

void TForm1::OpenEditor(const std::string& text) {
    ui->TimeEdit->setGeometry(ui->Display->geometry());
    TimeEdit->SetText(text);
    ui->TimeEdit->setFont(ui->Display->font());
    QPalette palette = ui->TimeEdit->palette();
    palette.setColor(QPalette::Text, Qt::black);
    ui->TimeEdit->setPalette(palette);
    ui->TimeEdit->show();
    ui->TimeEdit->setFocus(Qt::OtherFocusReason);
}

std::string TForm1::EditorText() const {
    return TimeEdit->Text();
}

void TForm1::CloseEditor() {
    ui->TimeEdit->hide();
}

void TForm1::FocusStartButton() {
    ui->StartButton->setFocus(Qt::OtherFocusReason);
}

Bounds TForm1::BoundsToKeep() const {
    return ElasticForm1->BoundsToKeep();
}

WindowOptions TForm1::Options() const {
    WindowOptions options;
    options.alwaysOnTop = FStaysOnTop.Above();
    return options;
}

} // namespace timer
