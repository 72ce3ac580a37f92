#pragma once

class QWidget;

namespace qx {

class IPlanNotifier;
class IUserMessages;
class IUserPrompts;
class TGraphicQX;
class TProjectCommands;

// The commands on the open plan that ask or tell the user something: background and floor
// pictures, floors, room numbers and calculation points. They always act on the project's
// current document.
class TPlanCommands {
 public:
  // `notifier` shows the editing mode again after the background command.
  TPlanCommands(TProjectCommands& project, IUserPrompts& prompts, IUserMessages& messages,
                IPlanNotifier& notifier)
      : FProject(project), FPrompts(prompts), FMessages(messages), FNotifier(notifier) {}

  // "Подложка": leaves the placing mode, or loads a picture for the active floor.
  void LoadBackground();
  void DeleteBackground();
  // "Импорт чертежа...": a DXF, DWG or PDF drawing as the active floor's background, its scale
  // and, when asked, the rooms of a layer; what could not be read is told afterwards.
  void ImportDrawing();
  void ExportFloors(bool allFloors);
  void AddFloor();
  void EditFloor();
  // True when the user confirmed and the active floor is gone.
  bool DeleteFloor();
  void NumberRooms();
  void DeleteAllCalcPoints();
  // Evacuation (EvacInputCommands.cpp), with dialogs over `parent`: the project's settings, and
  // the people of the selected rooms (or of all) from their areas.
  void EditEvacParams(QWidget* parent);
  void FillPeopleByArea(QWidget* parent);

 private:
  TGraphicQX& Plan() const;

  TProjectCommands& FProject;
  IUserPrompts& FPrompts;
  IUserMessages& FMessages;
  IPlanNotifier& FNotifier;
};

}  // namespace qx
