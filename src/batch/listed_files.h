// One pass of the list export over the files of a ListSource: the source's pool reads them
// ahead, many at once (on a network share each file waits for round trips), and each is handed
// over on the source's thread, in the list's order.
#pragma once

#include <functional>
#include <string>

class AudioFile;
class ListSource;

// How a pass ended.
enum class PassEnd {
    done,    // every file was used
    stopped, // the source said stop (goOn): no file after was started
    refused, // use returned false
};

// Calls use with each file's path and the file freshly loaded from it (valid during the call),
// in list order; telling what the load found (ListSource::told) is use's. The source's goOn is
// asked after each file and while the pass waits for one; when it says stop, no file more is
// started, and those being read are finished and dropped. A load finds out whether its file
// may be written from the file's status (StatusWriteCheck): the export writes no file.
PassEnd readListedFiles(ListSource& files,
                        const std::function<bool(const std::string& path, AudioFile& file)>& use);
