#pragma once
#include <string>

#include "platform/base/Task.h"

namespace Ostrel {

// Hands addresses, files and folders to the desktop. Every operation is fire-and-forget: it works
// synchronously and returns a completed task; a failure to launch is logged, never reported.
class ILaunchService {
public:
    virtual ~ILaunchService() = default;

    virtual Task<> OpenUrlAsync(const std::string& url) = 0;
    virtual Task<> OpenFolderAsync(const std::string& folderPath) = 0;
    virtual Task<> OpenFolderAndSelectFileAsync(const std::string& filePath) = 0;
    virtual Task<> OpenFileAsync(const std::string& filePath, const std::string& arguments = {},
                                 bool runElevated = false) = 0;
};

} // namespace Ostrel
