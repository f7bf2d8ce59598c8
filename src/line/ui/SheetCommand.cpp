/*
 * Each step hands the model a whole stored sheet through Apply, which bypasses the undo stack, so
 * stepping back or forward records nothing new.
 */
#include "line/ui/SheetCommand.h"

#include "line/ui/SegmentModel.h"

CSheetCommand::CSheetCommand(CSegmentModel& model, CLineSheet before, CLineSheet after,
                             const QString& text)
    : QUndoCommand(text), m_model(model), m_before(std::move(before)), m_after(std::move(after)) {}

void CSheetCommand::undo() {
    m_model.Apply(m_before);
}

// QUndoStack::push calls redo at once, so pushing the command is also what first puts the edit in
// place.
void CSheetCommand::redo() {
    m_model.Apply(m_after);
}
