#include "installer/ui/dialog_answers.h"

#include <QHash>
#include <QQueue>

namespace patchwell {

namespace {

struct AnswerState {
  QHash<QString, QQueue<QString>> queues;
  bool unattended = false;
};

AnswerState& State() {
  static AnswerState state;
  return state;
}

}  // namespace

void DialogAnswers::Configure(const QStringList& answers, bool unattended) {
  AnswerState& state = State();
  state.unattended = unattended;
  for (const QString& answer : answers) {
    const qsizetype equals = answer.indexOf(QLatin1Char('='));
    state.queues[answer.left(equals)].enqueue(equals < 0 ? QString() : answer.mid(equals + 1));
  }
}

std::optional<QString> DialogAnswers::Take(const QString& name, const QString& fallback) {
  AnswerState& state = State();
  auto it = state.queues.find(name);
  if (it != state.queues.end() && !it->isEmpty()) return it->dequeue();
  if (state.unattended) return fallback;
  return std::nullopt;
}

}  // namespace patchwell
