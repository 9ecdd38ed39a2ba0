/*
 * Keeps the set-up calls for a list's popup until showPopup() needs them.
 */
#include "ComboBox.h"

#include <QAbstractItemView>

#include <utility>

namespace timer {

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {}

void TComboBox::WhenPopupFirstOpens(std::function<void(QAbstractItemView&)> setUp) {
    popupSetUps_.push_back(std::move(setUp));
}

void TComboBox::showPopup() {
    // The list is emptied before the calls run, so each runs once, and reopening the popup repeats
    // none of them.
    for (const auto& setUp : std::exchange(popupSetUps_, {})) {
        setUp(*view());
    }
    QComboBox::showPopup();
}

void SetUpPopup(QComboBox& list, std::function<void(QAbstractItemView&)> setUp) {
    if (auto* deferring = dynamic_cast<TComboBox*>(&list)) {
        deferring->WhenPopupFirstOpens(std::move(setUp));
    } else {
        setUp(*list.view());
    }
}

} // namespace timer
