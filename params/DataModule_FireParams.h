#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "params/ReferenceTable.h"

namespace qx {

// The built-in reference data for the fire-load parameters: the typical fire loads and seven
// single-parameter tables. The rows never change; only each table's current row moves.
class TDataModule_FireParams : public QObject {
  Q_OBJECT

 public:
  explicit TDataModule_FireParams(QObject* parent = nullptr);
  ~TDataModule_FireParams() override;

  // The program's one reference-data object: the first one made that still lives (the
  // program makes it at start). Where nothing made one (command line, tests) it is made on
  // first use and lives until the end.
  static TDataModule_FireParams& Instance();

  TReferenceTable& DSTavrin() const { return *FDSTavrin; }
  TReferenceTable& DSNizshTeplSgor() const { return *FDSNizshTeplSgor; }
  TReferenceTable& DSLinSkRasprPlam() const { return *FDSLinSkRasprPlam; }
  TReferenceTable& DSSV() const { return *FDSSV; }
  TReferenceTable& DSUdRashKisl() const { return *FDSUdRashKisl; }
  TReferenceTable& DSUdVihodToksGazov() const { return *FDSUdVihodToksGazov; }
  TReferenceTable& DSKtDimoobr() const { return *FDSKtDimoobr; }
  TReferenceTable& DSktPolnGor() const { return *FDSktPolnGor; }

  // All eight tables in the order above.
  QList<TReferenceTable*> Tables() const;
  // The table whose data source has this name (without regard to case), or nullptr.
  TReferenceTable* TableByDataSource(const QString& dataSourceName) const;

  // ID of the first typical fire load whose whole name equals `value` without regard to case,
  // -1 when none does. Neither look-up moves the current row of the table.
  int TavrinIDByGorNagruzkaText(const QString& value) const;
  // LiteraturaID of the typical fire load with this ID, -1 when there is none.
  int TavrinLiteraturaIdById(int id) const;
  // ID of the current row of the typical fire loads: the key a project keeps for the load the
  // user picked (IDs run 1 to 80 in row order, so it is also the 1-based row number).
  int CurrentTavrinId() const { return FDSTavrin->FieldByName("ID").toInt(); }
  // Rows (0-based) of the typical fire loads whose names contain `text` without regard to
  // case; every row for an empty text.
  QList<int> TavrinRowsWithNameContaining(const QString& text) const;

  // Literature source of the typical fire load a project names. `gorNagruzkaId` is the
  // project's cached key of that load: when it is not positive it is looked up by name and the
  // result (possibly -1) is written back, which the project keeps. An empty or blank name
  // gives an empty text.
  QString GorNagruzkaLiteraturaText(const QString& gorNagruzkaText, int& gorNagruzkaId) const;

  // Text of a literature source: 1 and 2 are the known ones.
  static QString LiteraturaText(int literaturaId);

 private:
  TReferenceTable* FDSTavrin;
  TReferenceTable* FDSNizshTeplSgor;
  TReferenceTable* FDSLinSkRasprPlam;
  TReferenceTable* FDSSV;
  TReferenceTable* FDSUdRashKisl;
  TReferenceTable* FDSUdVihodToksGazov;
  TReferenceTable* FDSKtDimoobr;
  TReferenceTable* FDSktPolnGor;
};

}  // namespace qx
