/*
 * Watches the form and its descendant widgets through one event filter and acts on two dynamic
 * properties as they are set. The filter spreads by itself: each widget added under a watched one
 * is watched in turn. A font height changes the widget's font at once, while a row height goes
 * through SetUpPopup() and may wait for the popup.
 */
#include "DesignProperties.h"

#include "ComboBox.h"
#include "DesignPropertyNames.h"
#include "FontSize.h"

#include <QAbstractItemView>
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
        // The height is a minimum: with 16 asked for, a font 20 pixels high gives rows of 20, and
        // one 13 high gives rows of 16.
        size.setHeight(std::max(height_, option.fontMetrics.height()));
        return size;
    }

private:
    int height_;
};

void ApplyFontPixelHeight(QWidget& widget, int pixels, double pixelsPerInch) {
    QFont font = widget.font();
    // A point is 1/72 inch, so 16 pixels at 96 pixels per inch come to 12 points.
    font.setPointSize(elastic::PointsFromPixels(pixels, pixelsPerInch));
    widget.setFont(font);
}

void ApplyItemHeight(QWidget& widget, int height) {
    if (auto* list = qobject_cast<QComboBox*>(&widget)) {
        SetUpPopup(*list, [height](QAbstractItemView& rows) {
            // A view does not own its delegate, so the view is made its parent and deletes it.
            rows.setItemDelegate(new ItemHeightDelegate(height, &rows));
        });
    }
}

} // namespace

DesignPropertyWatch::DesignPropertyWatch(QWidget& form) : form_(form) {
    form_.installEventFilter(this);
}

// A control is watched from its making, which tells its parent before the description sets
// anything on the control: a control inside a container is watched too.
bool DesignPropertyWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // The child may still be under construction here, so it is handled only as a QObject.
        if (child->isWidgetType()) {
            child->installEventFilter(this);
        }
    } else if (event->type() == QEvent::DynamicPropertyChange && watched->isWidgetType()) {
        auto& widget = static_cast<QWidget&>(*watched);
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        const QVariant value = widget.property(name.constData());
        // Removing a dynamic property sends this event too, and then there is no value to apply.
        if (!value.isValid()) {
            return false;
        }
        if (name == design::kFontPixelHeight) {
            ApplyFontPixelHeight(widget, value.toInt(), form_.screen()->logicalDotsPerInch());
        } else if (name == design::kItemHeight) {
            ApplyItemHeight(widget, value.toInt());
        }
    }
    // False lets the event go on to its receiver: the watch only listens.
    return false;
}

} // namespace timer
