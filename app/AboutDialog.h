#pragma once

#include <QDialog>
#include <QString>

namespace qx {

// The program's four-part version "major.minor.release.build".
QString GetProgramVersion();

// "О программе": icon, product name, version and "Закрыть".
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent);
};

}  // namespace qx
