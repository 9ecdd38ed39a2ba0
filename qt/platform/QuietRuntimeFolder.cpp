#include "QuietRuntimeFolder.h"

#include <QString>
#include <QtGlobal>

namespace timer {
namespace {

QtMessageHandler previousHandler = nullptr;

void DropMissingRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context,
                                     const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    previousHandler(type, context, message);
}

} // namespace

void QuietenMissingRuntimeFolder() {
    previousHandler = qInstallMessageHandler(DropMissingRuntimeFolderWarning);
}

} // namespace timer
