// The program's version record, in a section of its own where the About box
// (CVersionInfo) finds it by reading the executable file.
#include "framework/widgets/VersionInfo.h"

// Magic, then key/value pairs, then an empty key.
extern const char g_versionRecord[];
__attribute__((section(".dravik_version"), used)) const char g_versionRecord[] =
    "DVVERSION1\0"
    "\\StringFileInfo\\040904E4\\CompanyName\0Quorvex\0"
    "\\StringFileInfo\\040904E4\\FileDescription\0Incompressible Pipe Flow\0"
    "\\StringFileInfo\\040904E4\\FileVersion\0"
    "1.02.01\0"
    "\\StringFileInfo\\040904E4\\InternalName\0DRAVIK\0"
    "\\StringFileInfo\\040904E4\\ProductName\0Dravik\0"
    "\\StringFileInfo\\040904E4\\ProductVersion\0"
    "1.02.01\0"
    "";
