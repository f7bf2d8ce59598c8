/*
 * Hands this document by reference to the pipe catalogue's static loader.
 */
#include "calc/PipeDoc.h"

#include "conduits/PipeCatalogue.h"

void CPipeDoc::LoadPipeCatalogue() {
    CPipeCatalogue::Load(*this);
}
