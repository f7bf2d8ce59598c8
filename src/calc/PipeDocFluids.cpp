// Loading the fluids database into the document.
#include "calc/PipeDoc.h"

#include "settings/Settings.h"

bool CPipeDoc::LoadFluids() {
    // The key is read at every load, so a FLUIDB entry names the file each time.
    std::string name = CSettings::GetProfileString(CSettings::kOptions, CSettings::kFluidb, "");
    if (m_Fluids.GetSize() == 0)
        m_Fluids.Resize(1);
    // Not found, damaged, a bad version or an empty database: the selection stays.
    if (m_Fluids.LoadSave(name, false) < 1)
        return false;
    m_Fluids.m_strFileName = name;
    m_nFluid = 0;
    m_nFluidCount = m_Fluids.m_nFluids;
    m_strFluidName = m_Fluids.GetFluid(0).m_strName;
    UpdateAllViews(nullptr);
    return true;
}
