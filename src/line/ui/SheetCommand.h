#pragma once
#include "line/ui/LineSheet.h"

#include <QUndoCommand>

class CSegmentModel;

// One step of the Line window's undo stack: the line before and after it.
// A line has at most a few hundred cells, so keeping both whole is cheaper
// than working out what each kind of edit would need to put back.
class CSheetCommand : public QUndoCommand {
  public:
    CSheetCommand(CSegmentModel& model, CLineSheet before, CLineSheet after, const QString& text);

    void undo() override;
    void redo() override;

  private:
    CSegmentModel& m_model;
    CLineSheet m_before, m_after;
};
