#pragma once

#include <QComboBox>

#include <functional>
#include <vector>

class QAbstractItemView;

namespace timer {

// A drop-down list whose popup is set up as it first opens. Qt makes a list's popup (a
// window of its own, with its view, scrollers and delegates) the moment anything reaches for
// its view: made at start for what the form asks of it, it was about one instruction in a
// hundred before the window's first frame. Every way of opening the list, by mouse, key,
// screen reader or program, passes through showPopup().
//
// It declares no Q_OBJECT of its own: to Qt's styles and accessibility it stays a QComboBox.
class TComboBox : public QComboBox {
public:
    explicit TComboBox(QWidget* parent = nullptr);

    // Runs setUp on the popup's view just before the popup first opens.
    void WhenPopupFirstOpens(std::function<void(QAbstractItemView&)> setUp);

    void showPopup() override;

private:
    std::vector<std::function<void(QAbstractItemView&)>> popupSetUps_;
};

// Runs setUp on the list's popup view before the popup first opens: at once on a list of
// Qt's own, which makes its popup for that, or as it first opens on a TComboBox.
void SetUpPopup(QComboBox& list, std::function<void(QAbstractItemView&)> setUp);

} // namespace timer
