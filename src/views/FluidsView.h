#pragma once
#include "framework/widgets/FormView.h"

#include <QColor>
#include <cstdint>
#include <string>

class CPipeDoc;

// The fluids view: every record of the fluids database by name and state
// tag, the pick of the fluid for the calculation (handed to the document
// when the user leaves the view), Fluid Information, and the way into the
// fluids database editor. Creating it loads the database.
class CFluidsView : public CFormView {
  public:
    CFluidsView();

    void DoDataExchange(CDataExchange& dx) override;
    void OnInitialUpdate() override;
    void OnUpdate(CDocObserver* pSender) override;
    void OnDraw(QPainter& dc) override;
    // The main window discards a view whose database did not load.
    bool IsReady() const override { return m_bLoaded; }
    // Leaving for the calculator or the pipes view commits the pick.
    void OnLeaveView() override { SelectFluid(true); }

    // Takes the list's selection; with bCommit also makes it the document's
    // fluid and has the document evaluate it.
    void SelectFluid(bool bCommit);
    void OnInformation();
    void OnFluidsEditor();
    void OnHelp();
    void OnContextHelp();

    CPipeDoc* GetDocument() const;
    // The list text of record i: its name followed directly by its state tag
    // (Windows-1252 bytes, as in the file).
    std::string EntryText(int i) const;

    std::int16_t m_nSelected;
    std::string m_strSelection; // Windows-1252 bytes
    QColor m_crBack;
    bool m_bLoaded;
    bool m_bEditorRunning = false;

  private:
    int ListedCount() const; // records the list shows
    // Fills the list with every listed record, each with its full text as
    // its tooltip (the columns cut long names).
    void FillList();
    // Fills the list again only when the records it shows have changed since
    // the last fill: a document update that changed only results (every
    // Calculate) costs nothing whatever the size of the database. True when
    // it filled the list.
    bool RefreshList();
    void SetColumns();
    // Grey behind the form, its labels and buttons; edits and lists keep
    // their own colours.
    void OnCtlColor();

    // What the list was last filled from: the database's revision and the
    // number of records listed (-1: never filled).
    std::uint32_t m_nListedRevision = 0;
    int m_nListedCount = -1;
};
