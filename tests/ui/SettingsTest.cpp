/*
 * Writes a registry-style settings file, opens the real window on it, and checks the display, the
 * selected row, the bounds, the error boxes raised and the file left afterwards. The settings are
 * read while the window opens and written when it is closed or destroyed, so a case stores its
 * file before it calls OpenWindow and reads it back only once the window is gone. Where boxes are
 * checked, the ErrorBoxes object exists before the window does, to collect the texts from the
 * start.
 */
#include "SavedSettings.h"
#include "TimerUnit.h"
#include "support/WindowTestSupport.h"

#include <QFile>

#include <memory>

using timer::testing::ErrorBoxes;
using timer::testing::SavedSettings;

namespace timer {

// The settings carried between runs, through the real window: what a stored file gives the
// window at start, and what closing the window writes.
class SettingsTest : public QObject {
    Q_OBJECT

    QString folder;
    QString path;

    // Wraps value lines, which bring their own line ends, in the header and the program's section.
    // Nothing is put between HKEY_CURRENT_USER and kRegistryKey, so the constant must bring its
    // own leading backslash.
    static QByteArray Key(const QByteArray& values) {
        return "REGEDIT4\n\n[HKEY_CURRENT_USER" +
               QByteArray(identity::kRegistryKey.data(),
                          static_cast<qsizetype>(identity::kRegistryKey.size())) +
               "]\n" + values;
    }

    static QByteArray File(const SavedSettings& settings) {
        return QByteArray::fromStdString(settings.FileText());
    }

    // The folder may not exist after init, so it is made first; the file is closed when the
    // function returns, so the window that opens next reads complete text.
    void Store(const QByteArray& text) {
        QDir().mkpath(folder);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Gives an empty array for a file that cannot be opened, so a missing file makes the
    // comparisons fail instead of ending the case here.
    QByteArray Stored(const QString& name) const {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::unique_ptr<TForm1> OpenWindow() { return testing::ShowWindow(); }

private slots:
    void init() {
        testing::ForgetSettings();
        folder = testing::SettingsFolder();
        path = testing::SettingsFile();
    }

    void aFirstRunOpensWithTheDefaultsAndClosingWritesEveryValue() {
        ErrorBoxes boxes;
        auto form = OpenWindow();
        QVERIFY(form);
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("0"));
        QCOMPARE(testing::ControlsOf(form).FormatCombo->currentIndex(), 0);
        QCOMPARE(form->frameGeometry(), QRect(192, 109, 233, 160));
        QVERIFY(!form->Timer1->Enabled());
        form->close();
        form.reset();
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(Stored(path), File(SavedSettings()));
    }

    void aRunCarriesTimeFormatAndPlaceToTheNext() {
        {
            auto form = OpenWindow();
            testing::ControlsOf(form).SetAction->trigger();
            testing::ControlsOf(form).TimeEdit->setText("2m30s");
            QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Return);
            testing::ControlsOf(form).FormatCombo->setCurrentIndex(2);
            form->move(300, 200);
            // resize sets the size without the frame while frameGeometry includes it: 396 by 246
            // here is expected back as 400 by 250.
            form->resize(396, 246);
            testing::ControlsOf(form).StartAction->trigger();
            form->close();
        }
        auto form = OpenWindow();
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("2:30"));
        QCOMPARE(testing::ControlsOf(form).Display->palette().color(QPalette::Window),
                 QColor(Qt::black));
        QCOMPARE(testing::ControlsOf(form).Display->palette().color(QPalette::WindowText),
                 QColor(0, 255, 0));
        QCOMPARE(testing::ControlsOf(form).FormatCombo->currentIndex(), 2);
        // 2m30s is 2 * 60 + 30 = 150 seconds. The count was running when the first window closed,
        // yet the next one opens stopped with the full time.
        QCOMPARE(form->Engine().SecondsLeft(), 150u);
        QVERIFY(!form->Timer1->Enabled());
        QCOMPARE(form->frameGeometry(), QRect(300, 200, 400, 250));
    }

    void onlyTheResetTimeIsStoredNotTheSecondsLeft() {
        Store(File(SavedSettings().WithText("resetTime", "5")));
        auto form = OpenWindow();
        QCOMPARE(form->Engine().SecondsLeft(), 5u);
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("5"));
    }

    // An empty error means that no box is expected, and row -1 that nothing is selected in the
    // list.
    void storedValuesThatCannotBeUsed_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("row");
        // The file is streamed here and the caller adds error, display and row. The return type is
        // written out because a deduced one would be a copy, which QTestData does not allow.
        const auto row = [](const char* name, const SavedSettings& settings) -> QTestData& {
            return QTest::newRow(name) << File(settings);
        };
        // The stored 90 is sound, yet one missing value is enough to leave the display at 0.
        row("itemIndex missing", SavedSettings().WithText("resetTime", "90").Without("itemIndex"))
            << "Failed to get data for 'itemIndex'."
            << "0" << 0;
        row("itemIndex out of range",
            SavedSettings().WithText("resetTime", "90").WithInteger("itemIndex", 9))
            << QString() << "0h01m30s" << -1;
        row("empty reset time",
            SavedSettings().WithText("resetTime", "").WithInteger("itemIndex", 2))
            << "'' is not a valid integer value."
            << "0" << 2;
        row("reset time the notation rejects",
            SavedSettings().WithText("resetTime", "1h1h").WithInteger("itemIndex", 1))
            << QString() << "0s" << 1;
        row("reset time stored as an integer", SavedSettings().WithInteger("resetTime", 5))
            << "Invalid data type for 'resetTime'."
            << "0" << 0;
        row("itemIndex stored as a string",
            SavedSettings().WithText("resetTime", "7").WithText("itemIndex", "2"))
            << "Invalid data type for 'itemIndex'."
            << "0" << 0;
        // itemIndex still takes effect, so row 1 is selected, but the display stays at a plain 0
        // instead of the 0s that row 1 gives for the rejected 1h1h.
        row("formHeight stored as bytes", SavedSettings()
                                              .WithText("resetTime", "7")
                                              .WithInteger("itemIndex", 1)
                                              .With("formHeight", {kRegBinary, {"\xa0\0", 2}}))
            << "Invalid data type for 'formHeight'."
            << "0" << 1;
        // The type is right and only the length is wrong, hence failed data and not an invalid
        // type.
        row("formLeft larger than 4 bytes", SavedSettings()
                                                .WithText("resetTime", "7")
                                                .WithInteger("itemIndex", 1)
                                                .With("formLeft", {kRegDword, {"\xc0\0\0\0\0", 5}}))
            << "Failed to get data for 'formLeft'."
            << "0" << 1;
        row("a line that cannot be read",
            SavedSettings().WithText("resetTime", "7").WithLine("itemIndex", "dword:0000zz01"))
            << "Failed to get data for 'itemIndex'."
            << "0" << 0;
        // The option read first, and unreadable, changes none of the six's errors.
        row("alwaysOnTop a text, the six sound",
            SavedSettings().WithText("resetTime", "7").WithText("alwaysOnTop", "1"))
            << QString() << "7" << 0;
        row("alwaysOnTop a text, itemIndex missing", SavedSettings()
                                                         .WithText("resetTime", "90")
                                                         .Without("itemIndex")
                                                         .WithText("alwaysOnTop", "1"))
            << "Failed to get data for 'itemIndex'."
            << "0" << 0;
        // Two values are bad and one box is expected: the unreadable option is passed over and
        // formTop alone is reported.
        row("alwaysOnTop a line that cannot be read, formTop a text",
            SavedSettings()
                .WithText("resetTime", "7")
                .WithText("formTop", "5")
                .WithLine("alwaysOnTop", "dword:zz"))
            << "Invalid data type for 'formTop'."
            << "0" << 0;
    }

    // A file exactly as the version before the window's options wrote it (the program of
    // then, started offscreen with 2m30s and ended by SIGTERM): it loads with no box, and the
    // next save keeps its lines and adds the option after them.
    void aFileWrittenByThePreviousVersionLoadsWithNoBoxAndGainsTheOption() {
        // The bounds are stored as height, width, top, left in hexadecimal: ac is 172, b6 is 182,
        // 75 is 117 and 96 is 150, which gives the rectangle 150, 117, 182, 172 checked below.
        const QByteArray previous = Key("\"resetTime\"=\"2m30s\"\n"
                                        "\"itemIndex\"=dword:00000000\n"
                                        "\"formHeight\"=dword:000000ac\n"
                                        "\"formWidth\"=dword:000000b6\n"
                                        "\"formTop\"=dword:00000075\n"
                                        "\"formLeft\"=dword:00000096\n");
        Store(previous);
        ErrorBoxes boxes;
        auto form = OpenWindow();
        QVERIFY(form);
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("150"));
        QCOMPARE(form->frameGeometry(), QRect(150, 117, 182, 172));
        form->close();
        form.reset();
        QVERIFY(boxes.texts.isEmpty());
        // The reset time must come back as typed, 2m30s, although the window shows it as 150.
        QCOMPARE(Stored(path), previous + "\"alwaysOnTop\"=dword:00000000\n");
    }

    void storedValuesThatCannotBeUsed() {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        QFETCH(QString, display);
        QFETCH(int, row);
        Store(file);
        ErrorBoxes boxes;
        auto form = OpenWindow();
        QVERIFY(form);
        QCOMPARE(boxes.texts, error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(testing::ControlsOf(form).Display->text(), display);
        QCOMPARE(testing::ControlsOf(form).FormatCombo->currentIndex(), row);
        QVERIFY(!form->Timer1->Enabled());
    }

    void noRowSelectedIsWrittenAsMinusOne() {
        Store(File(SavedSettings().WithText("resetTime", "90").WithInteger("itemIndex", 9)));
        ErrorBoxes boxes;
        // The window is destroyed without being closed, and that alone must save: the stored 9
        // turns into ffffffff, which is -1 as a 32-bit two's complement number.
        OpenWindow().reset();
        QVERIFY(Stored(path).contains("\"itemIndex\"=dword:ffffffff\n"));
    }

    void linesKeysAndValuesThisProgramDoesNotKnowAreKept() {
        // CRLF line ends, a comment, another key and a hex value continued over two lines: the
        // saved file must end with these very bytes.
        const QByteArray other = "; written by hand\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Other]\r\n"
                                 "\"blob\"=hex:01,02,\\\r\n  03\r\n";
        Store(Key("\"resetTime\"=\"1:30\"\n\"colour\"=\"teal\"\n\"itemIndex\"=dword:00000002\n") +
              "\n" + other);
        ErrorBoxes boxes;
        OpenWindow().reset();
        const QByteArray saved = Stored(path);
        QVERIFY(saved.contains("\"resetTime\"=\"1:30\"\n\"colour\"=\"teal\"\n"
                               "\"itemIndex\"=dword:00000002\n"));
        QVERIFY(saved.endsWith("\n" + other));
        // formLeft was not in the stored file; it is added ahead of the foreign text, which still
        // ends the file.
        QVERIFY(saved.contains("\"formLeft\"="));
    }

    void aFileThatIsNoRegistryFileIsReportedAndKept() {
        Store("<settings>not ours</settings>\n");
        ErrorBoxes boxes;
        auto form = OpenWindow();
        QVERIFY(form);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.front().contains(path), qPrintable(boxes.texts.front()));
        QVERIFY(boxes.texts.front().contains("is not a registry file"));
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("0"));
        form.reset();
        QCOMPARE(Stored(path + ".bak"), QByteArray("<settings>not ours</settings>\n"));
        QVERIFY(Stored(path).startsWith("REGEDIT4\n"));
    }

    void aSettingsFolderThatCannotBeMadeFailsTheFirstWrite() {
        // Only the parent is made, so that an ordinary file can take the folder's name; opening
        // anything below it then fails with Not a directory.
        QDir().mkpath(QFileInfo(folder).path());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ErrorBoxes boxes;
        OpenWindow().reset();
        // One box only: the save stops at resetTime, the first value written, and does not report
        // the others in turn.
        QCOMPARE(boxes.texts, QStringList{"Failed to set data for 'resetTime'.\n" + folder +
                                          " cannot be opened: Not a directory."});
        QFile::remove(folder);
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::SettingsTest)
#include "SettingsTest.moc"
