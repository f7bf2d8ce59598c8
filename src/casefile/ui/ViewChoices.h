#pragma once
#include <string>

class CCaseMemory;
class CFrameWnd;
class CPipeDoc;
class CPipeView;
class CFluidsView;

// Choices that need the pipe catalogue or the fluids database, made in the
// running program so that its views show them: the pipes and fluids views
// are created hidden when they do not exist yet (which loads the catalogue
// and the database, as their first showing does), then the document takes
// the choice and every view is told.
class CViewChoices {
  public:
    explicit CViewChoices(CFrameWnd& frame, CPipeDoc& doc) : m_frame(frame), m_doc(doc) {}

    // The views, created hidden on first need; nullptr when the fluids
    // database cannot be loaded (its messages have been shown then).
    CPipeView* PipesView();
    CFluidsView* FluidsView();

    // Each returns "" or the note for the user when the name is not found
    // (the document then keeps what it had). Nothing is shown here.
    std::string ChooseFluid(const std::string& text); // fluids-list text or record name
    std::string ChoosePipe(const std::string& name);
    std::string ChooseMaterial(const std::string& name);
    // The pipes view shows "Other Conduits" for the document's shape.
    void ShowShapeInPipesView();
    // The user-defined full pipe of the document's diameter.
    void ChooseRoundPipe();

    // Every view shows the document again; the calculator's mode buttons too.
    void Refresh();

    // Start-up: the last run's fluid, pipe, material and shape (the mode and
    // the shape's geometry are in the document already), each name that is
    // no longer there with a note in a message box. Nothing is created or
    // loaded when m keeps none of them.
    void Restore(const CCaseMemory& m);

  private:
    CFrameWnd& m_frame;
    CPipeDoc& m_doc;
};
