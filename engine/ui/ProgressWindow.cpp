#include "engine/ui/ProgressWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/UserPrompts.h"

namespace qx {

namespace {

QLabel* AddField(QGridLayout& grid, int row, int column, const QString& name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setMinimumWidth(60);
  grid.addWidget(label, row, column);
  return label;
}

}  // namespace

Tf_progress::Tf_progress(IUserPrompts& prompts) : QDialog(nullptr), FPrompts(prompts) {
  setObjectName(QStringLiteral("f_progress"));
  setWindowTitle(QStringLiteral("Вычисление..."));
  // A fixed dialog frame: no resizing, no help or maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  const auto caption = [&](int row, const QString& text) { grid->addWidget(new QLabel(text), row, 0); };
  const auto slash = [&](int row) { grid->addWidget(new QLabel(QStringLiteral("/")), row, 2); };
  caption(0, QStringLiteral("Время, с.:"));
  TextTime = AddField(*grid, 0, 1, QStringLiteral("TextTime"));
  caption(1, QStringLiteral("Текущая итерация:"));
  TextIter = AddField(*grid, 1, 1, QStringLiteral("TextIter"));
  slash(1);
  TextIterAll = AddField(*grid, 1, 3, QStringLiteral("TextIterAll"));
  caption(2, QStringLiteral("Прошло времени:"));
  lblLeft = AddField(*grid, 2, 1, QStringLiteral("lblLeft"));
  slash(2);
  lblAll = AddField(*grid, 2, 3, QStringLiteral("lblAll"));
  caption(3, QStringLiteral("Осталось времени:"));
  lblRemainsTime = AddField(*grid, 3, 1, QStringLiteral("lblRemainsTime"));

  ProgressBar = new QProgressBar;
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setMinimumWidth(320);
  grid->addWidget(ProgressBar, 4, 0, 1, 4);
  btnClose = new QPushButton(QStringLiteral("Закрыть"));
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setAutoDefault(false);
  grid->addWidget(btnClose, 5, 0, 1, 4, Qt::AlignHCenter);
  connect(btnClose, &QPushButton::clicked, this, &Tf_progress::btnCloseClick);
}

void Tf_progress::ShowCentredOn(QWidget* owner) {
  adjustSize();
  if (owner) {
    QRect frame = geometry();
    frame.moveCenter(owner->frameGeometry().center());
    move(frame.topLeft());
  }
  show();
  raise();
  activateWindow();
}

void Tf_progress::SetMaximum(int maximum) { ProgressBar->setMaximum(maximum); }

void Tf_progress::SetStep(int position, const QString& textIter, const QString& textTime,
                          const QString& textIterAll) {
  ProgressBar->setValue(position);
  TextIter->setText(textIter);
  TextTime->setText(textTime);
  TextIterAll->setText(textIterAll);
}

void Tf_progress::SetTimes(const QString& elapsed, const QString& total, const QString& remaining) {
  lblLeft->setText(elapsed);
  lblAll->setText(total);
  lblRemainsTime->setText(remaining);
}

void Tf_progress::btnCloseClick() {
  if (FPrompts.Ask(QStringLiteral("Внимание!"), QStringLiteral("Вы действительно хотите прервать расчет?"),
                   QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
    HideAndStop();
}

void Tf_progress::reject() { btnCloseClick(); }

void Tf_progress::closeEvent(QCloseEvent* event) {
  // The frame's close box stops without asking.
  event->accept();
  HideAndStop();
}

void Tf_progress::HideAndStop() {
  hide();
  emit StopRequested();
}

TQueuedProgress::TQueuedProgress(Tf_progress& window) {
  connect(this, &TQueuedProgress::MaximumChanged, &window, &Tf_progress::SetMaximum, Qt::QueuedConnection);
  connect(this, &TQueuedProgress::StepChanged, &window, &Tf_progress::SetStep, Qt::QueuedConnection);
  connect(this, &TQueuedProgress::TimesChanged, &window, &Tf_progress::SetTimes, Qt::QueuedConnection);
  connect(&window, &Tf_progress::StopRequested, this, &TQueuedProgress::RequestStop);
}

}  // namespace qx
