#include "Settings.h"

#include "Countdown.h"
#include "ElasticForm.h"
#include "Registry.h"

namespace timer {
namespace {

constexpr std::string_view kKey = "\\SOFTWARE\\Quorvane\\Timer";

} // namespace

void LoadSettings(Countdown& countdown, TElasticForm& elasticForm) {
    TRegistry registry;
    if (!registry.OpenKey(kKey, false)) {
        return;
    }
    countdown.SetResetTime(registry.ReadString("resetTime"));
    countdown.SelectFormat(registry.ReadInteger("itemIndex"));
    elasticForm.SetSavedBound(TElasticForm::Bound::Height, registry.ReadInteger("formHeight"));
    elasticForm.SetSavedBound(TElasticForm::Bound::Width, registry.ReadInteger("formWidth"));
    elasticForm.SetSavedBound(TElasticForm::Bound::Top, registry.ReadInteger("formTop"));
    elasticForm.SetSavedBound(TElasticForm::Bound::Left, registry.ReadInteger("formLeft"));
    countdown.CountFromResetTime();
}

void SaveSettings(const Countdown& countdown, const QRect& outerBounds) {
    TRegistry registry;
    registry.OpenKey(kKey, true);
    registry.WriteString("resetTime", countdown.ResetTime());
    registry.WriteInteger("itemIndex", countdown.FormatIndex());
    registry.WriteInteger("formHeight", outerBounds.height());
    registry.WriteInteger("formWidth", outerBounds.width());
    registry.WriteInteger("formTop", outerBounds.top());
    registry.WriteInteger("formLeft", outerBounds.left());
}

} // namespace timer
