#include "DesignProperties.h"

#include "DesignPropertyNames.h"
#include "FontSize.h"

#include <QComboBox>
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
    const QVariant pixels = widget.property(design::kFontPixelHeight);
    if (!pixels.isValid()) {
        return;
    }
    QFont font = widget.font();
    font.setPointSize(elastic::PointsFromPixels(pixels.toInt(), pixelsPerInch));
    widget.setFont(font);
}

void ApplyItemHeight(QWidget& widget) {
    auto* list = qobject_cast<QComboBox*>(&widget);
    const QVariant height = widget.property(design::kItemHeight);
    if (list == nullptr || !height.isValid()) {
        return;
    }
    list->setItemDelegate(new ItemHeightDelegate(height.toInt(), list));
}

} // namespace

void ApplyDesignProperties(QWidget& form) {
    const double pixelsPerInch = form.screen()->logicalDotsPerInch();
    ApplyFontPixelHeight(form, pixelsPerInch);
    for (QWidget* control : form.findChildren<QWidget*>()) {
        ApplyFontPixelHeight(*control, pixelsPerInch);
        ApplyItemHeight(*control);
    }
}

} // namespace timer
