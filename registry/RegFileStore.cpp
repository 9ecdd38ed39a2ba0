/*
 * Keeps the registry hive in one text file, answering reads from a snapshot in memory and saving
 * through a locked read, change and replace cycle. Reads load the snapshot on first use. A save
 * never builds on it: Modify takes the folder's lock, reads the file afresh, applies the change,
 * lets Place choose the target, and writes a temporary file that is then committed. Only a
 * committed save, or CreateKey, puts a new snapshot in place.
 */
#include "RegFileStore.h"

#include "AtomicReplace.h"
#include "Exceptions.h"
#include "FolderLock.h"
#include "Folders.h"
#include "SettingsPath.h"
#include "StaleFiles.h"

#include <string>
#include <utility>

namespace timer {

std::unique_ptr<RegistryStore> UserRegistryStore() {
    return std::make_unique<RegFileStore>(SettingsFilePath());
}

// A damaged file throws before snapshot_ is set, so the next call reads the file again instead of
// answering from a half-made state.
const RegFile& RegFileStore::Snapshot() {
    if (!snapshot_) {
        FoundFile found = ReadRegFile(system_, file_, kLargestFile);
        if (found.damage != FoundFile::Damage::None) {
            throw ERegistryException(found.Report(file_));
        }
        snapshot_ = found.file ? std::move(*found.file) : RegFile::Empty();
    }
    return *snapshot_;
}

bool RegFileStore::KeyExists(std::string_view key) {
    return Snapshot().HasKey(key);
}

bool RegFileStore::CreateKey(std::string_view key) {
    // Damage is not raised here: a damaged file counts as an empty one, so that a caller about to
    // write can go on, and the save then moves the old file aside.
    FoundFile found = ReadRegFile(system_, file_, kLargestFile);
    RegFile file = found.file ? std::move(*found.file) : RegFile::Empty();
    file.AddKey(key);
    snapshot_ = std::move(file);
    return true;
}

RegLookup RegFileStore::ReadValue(std::string_view key, std::string_view name) {
    return Snapshot().Read(key, name);
}

RegStored RegFileStore::WriteValues(std::string_view key, const std::vector<RegWrite>& values) {
    const FileStep saved = Modify([&](RegFile& file) {
        file.AddKey(key);
        for (const RegWrite& write : values) {
            file.Write(key, write.name, write.value);
        }
    });
    // Modify replaces the whole file or fails, so the count is either every value or zero, never a
    // number between.
    return saved.Done() ? RegStored{values.size(), {}} : RegStored{0, saved.failure};
}

// Read, change and replace the file while holding the folder's lock, so that concurrent
// writers see each other's values.
FileStep RegFileStore::Modify(const std::function<void(RegFile&)>& change) {
    const std::filesystem::path folder = FolderOf(file_);
    // The lock is taken on the folder, which therefore has to exist first.
    if (FileStep made = MakeFolders(system_, folder); !made.Done()) {
        return made;
    }
    FolderLock lock(system_);
    if (FileStep locked = lock.Take(folder, file_); !locked.Done()) {
        return locked;
    }
    const FoundFile found = ReadRegFile(system_, file_, kLargestFile);
    // Copied rather than moved, because Place still has to look at what was found.
    RegFile file = found.file ? *found.file : RegFile::Empty();
    change(file);
    const Placement placement = Place(found, file, change);
    // Taken after Place, which may have swapped the contents for a fresh file.
    const std::string text = file.Text();
    // Catches what Place cannot cure: new values that are too large by themselves. A text of
    // exactly 1048576 bytes still passes. Nothing has been written or moved aside yet, so the
    // existing file stays as it is.
    if (text.size() > kLargestFile) {
        return {"The settings file " + file_.string() + " would be " + std::to_string(text.size()) +
                " bytes, more than the " + std::to_string(kLargestFile) +
                " it may hold; it was left as it was"};
    }
    // When the path is a link, its target may lie in another folder than the one made above.
    if (FileStep made = MakeFolders(system_, FolderOf(placement.target)); !made.Done()) {
        return made;
    }
    AtomicReplace replace(system_, placement.target);
    if (FileStep cleared = ClearTemporary(system_, replace.Temporary()); !cleared.Done()) {
        return cleared;
    }
    // The new text is written before anything is moved aside, so a failure here, such as a full
    // disk, leaves the old file under its name.
    if (FileStep written = replace.Write(text, found.mode); !written.Done()) {
        return written;
    }
    std::filesystem::path backup;
    if (placement.inTheWay) {
        if (FileStep kept = KeepAside(system_, *placement.inTheWay, backup); !kept.Done()) {
            return kept;
        }
    }
    if (FileStep committed = replace.Commit(); !committed.Done()) {
        return committed;
    }
    // The new file is already in place by now, so this is a warning and the save still counts as
    // done.
    if (!replace.FolderSyncFailure().empty()) {
        system_.Warn("The settings were saved in " + file_.string() + ", but its folder " +
                     FolderOf(placement.target).string() + " could not be synced (" +
                     replace.FolderSyncFailure() +
                     "); a power loss soon could still undo the save");
    }
    if (placement.begunAfresh) {
        system_.Warn("The settings file " + file_.string() + " would have grown past " +
                     std::to_string(kLargestFile) + " bytes; it was kept as " + backup.string() +
                     " and a new one begun");
    }
    snapshot_ = std::move(file);
    return {};
}

// Expects a file to which the change has been applied once, and may apply it again to an empty
// one, so the change must give the same result when repeated.
RegFileStore::Placement RegFileStore::Place(const FoundFile& found, RegFile& file,
                                            const std::function<void(RegFile&)>& change) const {
    if (found.damage != FoundFile::Damage::None) {
        // A damaged file of ours is kept where it is found; anything else at the path (a
        // link to a device, a folder) is moved out of the way, never what it leads to.
        const std::filesystem::path target = found.DamagedFile() ? found.target : file_;
        return {target, target};
    }
    // With a limit of 1048576 bytes, a file of 1048000 that gains 1000 is begun afresh. Without an
    // earlier file there is nothing to set aside, and the size check in Modify decides.
    if (found.file && file.Text().size() > kLargestFile) {
        // Lines the program does not know have filled the file: it is kept whole beside the
        // new one, which holds only what is written now, as at a first save.
        file = RegFile::Empty();
        change(file);
        return {found.target, found.target, true};
    }
    return {found.target, std::nullopt};
}

} // namespace timer
