#include "app/UpdateDialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/UpdateService.h"

namespace qx {

namespace {

const QString kUnavailable = QStringLiteral(
    "Сервер обновлений временно не доступен. \r\nУбедитесь что есть соединение с интернетом или повторите "
    "попытку "
    "обновления позже.");

}  // namespace

TPageView::TPageView(QWidget* parent)
    : QTextBrowser(parent), FOpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, &TPageView::FollowLink);
}

void TPageView::FollowLink(const QUrl& link) {
  const QUrl url = link.isRelative() ? QUrl() : link;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) FOpenUrl(url);
}

QVariant TPageView::loadResource(int, const QUrl&) { return {}; }

TfrmUpdate::TfrmUpdate(TUpdateService& service, QWidget* parent)
    : QDialog(parent),
      FService(service),
      wbMain(new TPageView(this)),
      chkDontShowForThisVersion(
          new QCheckBox(QStringLiteral("Не предлагать обновиться до этой версии"), this)) {
  setObjectName(QStringLiteral("frmUpdate"));
  setWindowTitle(QStringLiteral("Обновление программы"));
  wbMain->setObjectName(QStringLiteral("wbMain"));
  chkDontShowForThisVersion->setObjectName(QStringLiteral("chkDontShowForThisVersion"));
  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(chkDontShowForThisVersion);
  bottom->addStretch();
  bottom->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(wbMain, 1);
  layout->addLayout(bottom);
  resize(640, 480);
}

TUpdateResult TfrmUpdate::ShowForm(TUpdateService& service, QWidget* parent,
                                   bool IsHideChkDontShowForThisVersion) {
  TfrmUpdate form(service, parent);
  form.chkDontShowForThisVersion->setVisible(!IsHideChkDontShowForThisVersion);
  form.exec();
  return form.chkDontShowForThisVersion->isChecked() ? urDontShowForThisVersion : urClose;
}

void TfrmUpdate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the screen, not on the window that asked.
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  // First whether the service answers at all, then its page; the dialog stays responsive.
  FService.IsUpdateServerAvailable(this, [this](bool available) {
    if (!available) {
      ShowHtmlText(kUnavailable);
      return;
    }
    FService.QueryPage(this, [this](const TUpdateReply& page) {
      ShowHtmlText(page.Status == 0 ? kUnavailable : page.Body);
    });
  });
}

void TfrmUpdate::ShowHtmlText(const QString& html) { wbMain->setHtml(html); }

QString TfrmUpdate::PageText() const { return wbMain->toPlainText(); }

}  // namespace qx
