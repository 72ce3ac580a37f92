#pragma once

#include <QDialog>
#include <QTextBrowser>
#include <functional>

class QCheckBox;

namespace qx {

class TUpdateService;

// How the update dialog was left: closed, or with "Не предлагать обновиться до этой версии".
enum TUpdateResult { urClose, urDontShowForThisVersion };

// Shows the service's page and nothing else: no scripts, no pictures or style sheets from
// anywhere. A followed http or https link opens in the desktop's browser; the view itself never
// navigates, and links of any other scheme are ignored.
class TPageView : public QTextBrowser {
  Q_OBJECT

 public:
  explicit TPageView(QWidget* parent);
  QVariant loadResource(int type, const QUrl& name) override;
  // How a web link is handed to the desktop; tests replace it.
  void SetUrlOpener(std::function<bool(const QUrl&)> opener) { FOpenUrl = std::move(opener); }

 private:
  void FollowLink(const QUrl& link);

  std::function<bool(const QUrl&)> FOpenUrl;
};

// "Обновление программы": the service's page about the update, the check box for declining the
// offered version and "Закрыть". On showing it asks the service whether it answers, then loads
// its page, or tells that the service cannot be reached.
class TfrmUpdate : public QDialog {
  Q_OBJECT

 public:
  TfrmUpdate(TUpdateService& service, QWidget* parent);

  // Shows the dialog modally, without the check box when asked, and says how it was left.
  static TUpdateResult ShowForm(TUpdateService& service, QWidget* parent,
                                bool IsHideChkDontShowForThisVersion);

  // Shows the given HTML text as the whole page.
  void ShowHtmlText(const QString& html);
  // The text the view shows now (tests and the look check read it).
  QString PageText() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TUpdateService& FService;
  TPageView* wbMain;
  QCheckBox* chkDontShowForThisVersion;
};

}  // namespace qx
