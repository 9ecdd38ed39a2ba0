#include "DesignProperties.h"

#include "DesignPropertyNames.h"
#include "FontSize.h"

#include <QChildEvent>
#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWidget>

#include <algorithm>

namespace timer {
namespace {

class ItemHeightDelegate : public QStyledItemDelegate {
public:
    ItemHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(height_, option.fontMetrics.height()));
        return size;
    }

private:
    int height_;
};

void ApplyFontPixelHeight(QWidget& widget, double pixelsPerInch) {
    QFont font = widget.font();
    font.setPointSize(elastic::PointsFromPixels(widget.property(design::kFontPixelHeight).toInt(),
                                                pixelsPerInch));
    widget.setFont(font);
}

void ApplyItemHeight(QWidget& widget) {
    if (auto* list = qobject_cast<QComboBox*>(&widget)) {
        list->setItemDelegate(
            new ItemHeightDelegate(widget.property(design::kItemHeight).toInt(), list));
    }
}

} // namespace

DesignPropertyWatch::DesignPropertyWatch(QWidget& form) : form_(form) {
    form_.installEventFilter(this);
}

// A control is watched from its making, which tells the window before the description sets
// anything on the control.
bool DesignPropertyWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded && watched == &form_) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) {
            child->installEventFilter(this);
        }
    } else if (event->type() == QEvent::DynamicPropertyChange && watched->isWidgetType()) {
        auto& widget = static_cast<QWidget&>(*watched);
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        if (!widget.property(name.constData()).isValid()) {
            return false;
        }
        if (name == design::kFontPixelHeight) {
            ApplyFontPixelHeight(widget, form_.screen()->logicalDotsPerInch());
        } else if (name == design::kItemHeight) {
            ApplyItemHeight(widget);
        }
    }
    return false;
}

} // namespace timer
