// Writes the records a native window is built from, read from a Qt Designer form:
//     form_records FORM.ui RECORDS.h
// A form it cannot read stops it with FORM.ui:LINE: and the reason, and no header.
#include "ReadUiForm.h"
#include "WriteFormRecords.h"
#include "XmlTree.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        return Fail(QStringLiteral("usage: form_records FORM.ui RECORDS.h"));
    }
    const QString uiPath = QString::fromLocal8Bit(argv[1]);
    const QString headerPath = QString::fromLocal8Bit(argv[2]);
    QFile ui(uiPath);
    if (!ui.open(QIODevice::ReadOnly)) {
        return Fail(QStringLiteral("%1: %2").arg(uiPath, ui.errorString()));
    }
    QByteArray header;
    try {
        header = timer::form_records::WriteFormRecords(
                     timer::form_records::ReadUiForm(ui.readAll()), uiPath)
                     .toUtf8();
    } catch (const timer::form_records::UiError& error) {
        return Fail(QStringLiteral("%1:%2: %3")
                        .arg(uiPath)
                        .arg(error.Line())
                        .arg(QString::fromUtf8(error.what())));
    }
    QSaveFile out(headerPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(header) != header.size() || !out.commit()) {
        return Fail(QStringLiteral("%1: %2").arg(headerPath, out.errorString()));
    }
    return 0;
}
