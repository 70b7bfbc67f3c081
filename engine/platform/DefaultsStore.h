#pragma once
// The platform's user-defaults store: typed values kept by key that outlive the program.
//
// Not on Linux: there are no domains, registered defaults, sharing between programs or change
// notifications. One file in the data folder holds every value; the changes of a frame are
// written to it together, once, when the frame ends.

#include "engine/foundation/Value.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// Largest saved-values file ("UserDefaults.plist", and the old "UserDefault.xml") that is read,
/// and so the largest that is written: a write that would leave more is refused, so that a start
/// never sets aside a file this program wrote. Written again in this program's layout, another
/// writer's file grows (indented, its text escaped), up to six times when its entries are not
/// nested: a 4 MiB one stays whole, and an edited or foreign file cannot take the memory.
constexpr std::size_t kLargestSavedValuesFileBytes = 32u << 20;

/// What UserDefault stores through: BOOLEAN, INTEGER, FLOAT, DOUBLE and STRING values by UTF-8
/// key. Reading converts between the kinds the way Value does (a boolean reads as 1 or 0, a
/// number read as an integer truncates and stays within the integer's range).
class DefaultsStore {
public:
    virtual ~DefaultsStore() = default;

    /// The shared store, opened on first use on the file "UserDefaults.plist" in the data folder.
    static DefaultsStore* standard();
    /// Replaces the shared store (tests hand in a fake). Null closes it, so that the next
    /// `standard` opens the data folder as it is set then. Nothing stored is lost either way.
    static void setStandard(std::unique_ptr<DefaultsStore> store);
    /// Synchronizes the shared store when one is open; opens none. The director calls it when a
    /// frame ends, the host when the program enters the background and when it exits.
    static void synchronizeStandard();

    /// The value under the key; a NONE value when there is none.
    virtual Value objectForKey(const std::string& key) const = 0;
    /// Stores the value under the key, replacing any earlier one, in memory: it reaches the disk
    /// at the next `synchronize`; setting the value already stored changes nothing. Values of
    /// other kinds than the five above are refused (a caller's mistake).
    virtual void setObjectForKey(const std::string& key, const Value& value) = 0;
    /// Writes every value set since the last write, at once. True when every value set so far
    /// is on the disk.
    virtual bool synchronize() = 0;
};

} // namespace engine
