#pragma once
#include <string>

// Installs the packaged ad folder: copies the catalogue "cfg.xml" and every creative it names
// from one folder into another. Each file is written to a temporary name beside its place,
// synced and renamed over it, so a file is either whole or absent; the catalogue goes last,
// after its creatives. A creative the package lacks is skipped with a warning (the reader
// skips it too); any other failure stops the copy and says why.
class OrvoAdsUnpacker {
  public:
    static bool Install(const std::string& fromFolder, const std::string& toFolder, std::string& error);
    // Writes one file the safe way (temporary name, fsync, rename, fsync of the folder).
    static bool WriteFileAtomically(const std::string& file, const std::string& bytes, std::string& error);
};
