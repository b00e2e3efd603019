// Ctrl-C (and a termination request) during a run: the temporary files of the pictures being
// written are removed before the process ends the way it would have without us.
#pragma once

namespace cli {

void removeTempFilesOnInterrupt();

}  // namespace cli
