/*
 * Turns a port that did not open into the user's message, wraps a command's exchange plan with
 * cursor changes and the port error box, and reports a write's outcome. RunCommandExchange
 * replaces the plan's portNotOpened and judge hooks with wrappers that still call the command's
 * own hooks. It then sets the busy cursor and hands the plan to RunDeviceExchange, so the caller
 * must already hold the CommandLock.
 */
#include "CommandExchange.h"

#include <utility>

namespace tacho {

// Only Busy and NotAllowed carry a reason the user can act on; None and Other give an empty view,
// so PortOpenErrorText adds no second line.
std::u16string_view OpenFailureReason(OpenFailure why) {
  switch (why) {
    case OpenFailure::Busy: return u"Порт занят другой программой: закройте её и повторите попытку.";
    case OpenFailure::NotAllowed:
      return u"Нет прав на открытие порта: пользователь должен состоять в группе dialout "
             u"(после добавления в группу войдите в систему заново).";
    case OpenFailure::None:
    case OpenFailure::Other: return {};
  }
  return {};
}

std::u16string PortOpenErrorText(OpenFailure why) {
  std::u16string text(kPortOpenErrorText);
  const std::u16string_view reason = OpenFailureReason(why);
  if (!reason.empty()) text.append(u"\n").append(reason);
  return text;
}

void RunCommandExchange(AppContext& app, CommandLock& lock, ExchangePlan plan) {
  // The box is shown under the normal cursor, and the busy cursor comes back because the exchange
  // goes on after this hook; the command's own hook, if any, runs last.
  plan.portNotOpened = [&app, &lock, then = std::move(plan.portNotOpened)](OpenFailure why) {
    lock.NormalCursor();
    app.form.ShowMessageBox(PortOpenErrorText(why), kAttentionCaption);
    lock.BusyCursor();
    if (then) then(why);
  };
  // The normal cursor returns before the command's judgement, so any box the judgement shows
  // appears without the busy cursor.
  plan.judge = [&lock, then = std::move(plan.judge)](std::size_t arrived) {
    lock.NormalCursor();
    if (then) then(arrived);
  };
  lock.BusyCursor();
  RunDeviceExchange(app.form, app.session, app.port, plan);
}

void ShowWriteResult(const Session& session, IForm& form, std::size_t arrived) {
  form.ShowMessageBox(WriteAcknowledged(session, arrived) ? u"Данные успешно записаны" : kRetryMessage,
                      kAttentionCaption);
}

}  // namespace tacho
