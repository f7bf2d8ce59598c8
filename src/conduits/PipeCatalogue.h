#pragma once
#include <string>

class CPipeDoc;

// The pipe and material catalogue of the settings file: section PIPES lists
// round pipes as "name,inside diameter in m" under the keys Pipe1..Pipe127,
// section MATERIALS gives wall roughness in m. The program only reads them.
class CPipeCatalogue {
  public:
    // Entries including the built-in user-defined pipe.
    static constexpr int kMaxPipes = 128;
    static constexpr float kUserPipeDiameter = 0.0254f;
    static constexpr const char* kUserPipeName = "User defined full pipe";
    static constexpr const char* kPipes = "PIPES";
    static constexpr const char* kMaterials = "MATERIALS";

    // Rebuilds the document's pipe list (names, diameters, count) and its
    // material roughness table from the program's settings file.
    static void Load(CPipeDoc& doc);
    // The same from the settings file at path file.
    static void Load(CPipeDoc& doc, const std::string& file);

    // A number as the catalogue reads it: leading blanks skipped, the longest
    // prefix that is a decimal number taken, 0 when there is none or when it
    // does not fit single precision.
    static float ParseNumber(const std::string& text);
    // "name,diameter" split at the last comma; a text without a comma is all
    // name, with diameter 0.
    static void SplitEntry(const std::string& text, std::string& name, float& diameter);
};
