/*
 * Finds the shipped fittings library among an ordered list of places, loads the first file that
 * exists and adds the user's own fittings on top.
 */
#include "cli/LineFiles.h"

#include "cli/CliContext.h"

#include <filesystem>

bool CLineFiles::LoadFittings(const CCliContext& context, CFittingLibrary& library) {
    const std::string ini = context.m_solver.SettingsPath();
    std::vector<std::string> candidates;
    if (!ini.empty())
        candidates.push_back(CFittingLibrary::ShippedPathBeside(ini));
    const std::filesystem::path dir(context.m_strExeDir);
    // Normalising folds the dots as text: /opt/bin/../share/dravik becomes /opt/share/dravik.
    for (const auto& c :
         {dir / ".." / "share" / "dravik", dir / ".." / "data", dir / ".." / ".." / "data", dir})
        candidates.push_back((c / CFittingLibrary::kShippedFile).lexically_normal().string());
    std::error_code ec;
    for (const std::string& path : candidates) {
        // The error-code form does not throw for a path that cannot be examined; such a candidate
        // is passed over.
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        // The first file found decides: if it does not load, the error is reported and later
        // places are not tried.
        std::string message = library.Load(path);
        if (message.empty() && !ini.empty())
            message = library.LoadUser(CFittingLibrary::UserPathBeside(ini));
        if (!message.empty()) {
            context.Error(message);
            return false;
        }
        return true;
    }
    context.Error("the fittings library fittings.csv is neither beside the settings file nor "
                  "beside the program");
    return false;
}
