/*
 * Builds a toolbar by asking each registered command handler to describe itself in a cabinet.
 * DescribeTask turns one answer into a TaskLook; Rebuild collects these, sorts them and has
 * AddButton make a button for each visible one. A menu is retained while its TaskLook waits in the
 * list and released once the button is made, so both halves of Rebuild must run for the counts to
 * balance.
 */
#include "host/window/task_bar.h"

#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

#include "host/bars/menus/menu_actions.h"
#include "host/bars/menus/menu_model.h"
#include "host/commands/command_handlers.h"
#include "host/guard/event_guard.h"
#include "host/icons/host_icons.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"

namespace verdant {

namespace {

/// What a task says about its button.
struct TaskLook {
  std::string name;
  // A task that gives no order keeps -1 and so comes before tasks numbered from 0.
  int order = -1;
  QString label;
  QString help;
  VerdIcon icon = nullptr;
  HostMenu* menu = nullptr;  // held
  bool visible = true;
};

// Copies the text out and then destroys the SXText it was given. A missing entry gives an empty
// string, which AddButton relies on for its fallback label.
QString TextEntry(SXCabinet cabinet, const char* key) {
  const SXText text = cabinet_ops::GetText(cabinet, key);
  if (text == nullptr) return {};
  QString value = QString::fromStdU16String(TextOf(text, "reading a task's text").units);
  host_texts::DestroyText(text);
  return value;
}

/// Asks a handler whether it is a task and how its button looks; false
/// when it is no task.
bool DescribeTask(const std::string& name, const VerdCommandHandler& handler, PDDoc doc,
                  TaskLook& look) {
  HostCommandRun run(handler, doc);
  const SXCabinet query = cabinet_ops::NewCabinet();
  bool isTask = false;
  try {
    handler.Describe(run.handle(), query);
    // The other entries are read for tasks only; for any other handler the look keeps its defaults
    // and no menu is retained.
    isTask = cabinet_ops::GetBool(query, "IsTask", false);
    if (isTask) {
      look.name = name;
      look.order = cabinet_ops::GetInt(query, "Task:ButtonOrder", -1);
      look.label = TextEntry(query, "ToolButton:Label");
      look.help = TextEntry(query, "ToolButton:HelpText");
      look.icon =
          static_cast<VerdIcon>(cabinet_ops::GetPointer(query, "ToolButton:Icon", "VXIcon"));
      look.visible = cabinet_ops::GetBool(query, "ToolButton:Visible", true);
      if (void* menu = cabinet_ops::GetPointer(query, "ToolButton:Menu", "VXMenu")) {
        look.menu = &HostMenu::FromHandle(static_cast<VerdMenu>(menu), "a task's menu");
        look.menu->Retain();  // the cabinet gives its reference back
      }
    }
  } catch (...) {
    // The query is destroyed on this path too, and the rethrow leaves reporting to the guard in
    // Rebuild.
    cabinet_ops::DestroyCabinet(query);
    throw;
  }
  cabinet_ops::DestroyCabinet(query);
  return isTask;
}

class TaskBar : public QToolBar {
 public:
  TaskBar(QMainWindow& window, std::function<PDDoc()> document)
      : QToolBar(QStringLiteral("Tasks"), &window),
        window_(window),
        document_(std::move(document)) {
    // Qt's saveState and restoreState recognise a toolbar by its object name, so changing this
    // loses saved positions.
    setObjectName(QStringLiteral("verdantTaskBar"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Rebuild();
  }

 private:
  void Rebuild() {
    clear();
    std::vector<TaskLook> tasks;
    // One guard covers the whole loop: a handler that throws ends the asking, but the tasks
    // collected before it still get their buttons below.
    RunGuarded(&window_, "Asking for the task buttons failed", [&] {
      const PDDoc doc = document_ ? document_() : nullptr;
      for (const std::string& name : CommandHandlerNames()) {
        const VerdCommandHandler* handler = FindCommandHandler(name);
        TaskLook look;
        if (handler != nullptr && DescribeTask(name, *handler, doc, look))
          tasks.push_back(std::move(look));
      }
    });
    // Stable, so tasks of equal order, such as those left at -1, stay in the order of
    // CommandHandlerNames().
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const TaskLook& a, const TaskLook& b) { return a.order < b.order; });
    for (TaskLook& task : tasks) {
      if (task.visible) AddButton(task);
      // Gives back the reference from DescribeTask, for hidden tasks as well, which never reach
      // AddButton.
      if (task.menu != nullptr) task.menu->Release();
    }
    setVisible(!actions().isEmpty());
  }

  void AddButton(TaskLook& task) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromStdString(task.name));
    // A task without a label shows its command name, so no button is blank.
    button->setText(task.label.isEmpty() ? QString::fromStdString(task.name) : task.label);
    button->setToolTip(task.help);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (task.icon != nullptr) button->setIcon(IconOf(task.icon));
    if (task.menu != nullptr) {
      auto* menu = new QMenu(button);
      menu->setObjectName(QString::fromStdString(task.menu->name()));
      RefillOnShow(*menu, *task.menu, true, &window_);
      AddItemActions(*menu, *task.menu, true, &window_);
      button->setMenu(menu);
      button->setPopupMode(QToolButton::InstantPopup);
    }
    // addWidget wraps the button in an action, which is what Rebuild counts when it decides
    // whether to show the bar.
    addWidget(button);
  }

  QMainWindow& window_;
  std::function<PDDoc()> document_;
};

}  // namespace

void AddTaskBar(QMainWindow& window, std::function<PDDoc()> document) {
  window.addToolBar(Qt::TopToolBarArea, new TaskBar(window, std::move(document)));
}

}  // namespace verdant
