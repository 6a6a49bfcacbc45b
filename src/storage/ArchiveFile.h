#pragma once
// The archive file: what leaves the data file for good (deleted tasks, daily records two
// years old), appended and never read back into the list.
#include <pugixml.hpp>
#include <sys/types.h>

#include <filesystem>
#include <functional>

#include "model/DateTime.h"

// One archive cycle: read the file, find its list named listName ("TaskList" or
// "EfficiencyList"; the last one when there are several), let `append` add the entries
// under it, and write the file back safely. The folder is made when it is missing. A file
// that cannot be used (unreadable, not well-formed, another root, no such list) is set
// aside under a new name and a new archive is begun, so no earlier entry is ever lost.
// False when the entries could not be stored; the archive on disk is then unchanged. The
// archive, its temporary file and the copies set aside have the permissions `mode`.
bool AppendToArchive(const std::filesystem::path& file, const char* listName,
                     const std::function<void(pugi::xml_node)>& append, const CDateTime& now,
                     mode_t mode);
