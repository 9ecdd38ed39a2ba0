#include "AccessibleInterfaces.h"

#include "AccessibleEdit.h"
#include "AccessibleNamedList.h"
#include "Form.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

namespace timer {
namespace {

// Asked for each class of the object, the most derived first; nullptr leaves it to Qt.
QAccessibleInterface* ProgramInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        auto* list = qobject_cast<QComboBox*>(object);
        return list != nullptr && !list->isEditable() ? new AccessibleNamedList(list) : nullptr;
    }
    if (className == QLatin1String("QLineEdit")) {
        return new AccessibleEdit(static_cast<QLineEdit*>(object));
    }
    // A window being destroyed is no TForm any more.
    if (className == QLatin1String("QWidget")) {
        if (auto* form = dynamic_cast<TForm*>(object)) {
            return new QAccessibleWidget(form, QAccessible::Window);
        }
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(ProgramInterface);
}

} // namespace timer
