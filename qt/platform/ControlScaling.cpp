/*
 * Lays out a form's controls from a record of its design. RecordDesign() has to come first, as it
 * fills the design that ScaleTo() turns into the recorded layout; each Relayout() then computes
 * places and fonts from that layout and the form's present size, never from the last result.
 */
#include "ControlScaling.h"

#include "Form.h"
#include "RectBounds.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace timer {

void TControlScaling::RecordDesign() {
    if (designRecorded_) {
        return;
    }
    for (QWidget* control : form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Windows of their own and unnamed children are not laid out.
        if (control->isWindow() || control->objectName().isEmpty()) {
            continue;
        }
        // controls_, shownAtFirst_ and design_.controls share one index, as do ownFontControls_
        // and design_.ownFonts, so each pair must grow together.
        controls_.push_back(control);
        shownAtFirst_.push_back(!control->isHidden());
        design_.controls.push_back(ToBounds(control->geometry()));
        if (control->testAttribute(Qt::WA_SetFont)) {
            ownFontControls_.push_back(control);
            // The size the design asks for: what the font database matches may be none at all
            // (the minimal platform has no fonts).
            design_.ownFonts.push_back(control->font().pointSize());
        }
    }
    designRecorded_ = true;
}

void TControlScaling::ScaleTo(const elastic::Ratios& ratios) {
    recorded_ = elastic::RecordLayout(design_, ratios);
}

void TControlScaling::Relayout(bool hideControls) {
    // Asked before anything is hidden, because hiding a control takes the focus from it.
    QWidget* focused = form_.focusWidget();
    if (hideControls) {
        for (QWidget* control : controls_) {
            control->hide();
        }
    }
    const QRect outer = form_.OuterRect();
    const elastic::Layout layout = elastic::Relayout(recorded_, {form_.width(), form_.height()},
                                                     {outer.width(), outer.height()});
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        controls_[i]->setGeometry(ToRect(layout.controls[i]));
    }
    QFont windowFont = form_.font();
    windowFont.setPointSize(layout.windowFont);
    // Controls without a font of their own inherit this one; the loop below sets the size of the
    // others.
    form_.setFont(windowFont);
    for (std::size_t i = 0; i < ownFontControls_.size(); ++i) {
        QWidget* control = ownFontControls_[i];
        QFont font = control->font();
        font.setPointSize(layout.ownFonts[i]);
        control->setFont(font);
        // The label is measured in its new font against the place it was given above, so this has
        // to follow both steps.
        if (const auto* label = qobject_cast<QLabel*>(control)) {
            const QFontMetrics metrics(font);
            const elastic::Size text{metrics.horizontalAdvance(label->text()), metrics.height()};
            control->setGeometry(ToRect(elastic::GrowToFit(ToBounds(control->geometry()), text)));
        }
    }
    // This goes by the state at recording, not the latest one: a control shown since then is
    // hidden again. It must precede GiveFocusBack(), which asks what is visible.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        controls_[i]->setVisible(shownAtFirst_[i]);
    }
    GiveFocusBack(focused);
    laidOutMaximized_ = form_.isMaximized();
    ++relayouts_;
}

// A control the relayout has hidden (the open editor) cannot keep the focus: it goes to the
// first control of the tab order, as it does when the window opens.
void TControlScaling::GiveFocusBack(QWidget* focused) {
    if (focused == nullptr || focused == &form_) {
        return;
    }
    if (focused->isVisible()) {
        focused->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The focus chain is a ring through the form, so coming back to the form means that no control
    // can take the focus, and it is left as it is.
    for (QWidget* candidate = form_.nextInFocusChain(); candidate != &form_;
         candidate = candidate->nextInFocusChain()) {
        if (candidate->isVisible() && candidate->isEnabled() &&
            candidate->focusPolicy() & Qt::TabFocus) {
            candidate->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace timer
