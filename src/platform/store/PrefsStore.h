#pragma once

#include "platform/store/StoreFault.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mk {

// The kind of value a preference entry holds.
enum class PrefsKind { Int, Float, String };

// A plain key-value preference store: the player's saved progress and settings.
//
// Each key holds one value of one kind. A set replaces any earlier value under the key,
// whatever its kind. A get returns `defaultValue` when the key is absent AND when the key
// holds a value of another kind (GetInt on a float entry gives the default, it does not
// convert), so a reader never mistakes one kind for another.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // The kind of the value under `key`, or nothing when the key is absent.
    virtual std::optional<PrefsKind> KindOf(std::string_view key) const = 0;
    bool HasKey(std::string_view key) const { return KindOf(key).has_value(); }

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;

    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;

    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Removes the key; nothing happens when it is absent.
    virtual void DeleteKey(std::string_view key) = 0;
    // Removes every key.
    virtual void DeleteAll() = 0;

    // The text of whatever entry stands under `key`: an int or float in its decimal text, a
    // string as it is, and an entry of a kind this program does not know (a newer or edited
    // store) as the store holds it. Nothing when there is no entry at all. For keeping a
    // damaged value aside before it is replaced.
    virtual std::optional<std::string> EntryText(std::string_view key) const;

    // Writes made while a WriteGroup lives land together, or none of them does: when the game
    // is killed before it ends, and when one of its writes fails (then the whole group is
    // rolled back). Groups may nest; only the outermost one commits. One player action that
    // changes several values is one group; a later value of the same action is one more set
    // inside it.
    //
    //     PrefsStore::WriteGroup group(store);
    //     store.SetInt("Coin", 5); store.SetString(digestKey, digest);
    //     if (!group.Commit()) { ... nothing of the group was stored ... }
    class WriteGroup {
    public:
        explicit WriteGroup(PrefsStore& store) : store(store) { store.BeginWrites(); }
        ~WriteGroup() { Commit(); }
        WriteGroup(const WriteGroup&) = delete;
        WriteGroup& operator=(const WriteGroup&) = delete;

        // Ends the group now (the destructor then does nothing more). True when its writes
        // landed; for an inner group, true while no write of the outer one has failed so far.
        bool Commit() {
            if (!ended) {
                ended = true;
                landed = store.CommitWrites();
            }
            return landed;
        }

    private:
        PrefsStore& store;
        bool ended = false;
        bool landed = false;
    };

    // What a WriteGroup calls; public so that a store wrapping another can pass them on. A
    // store that writes through at once (in memory) needs neither. CommitWrites answers as
    // WriteGroup::Commit.
    virtual void BeginWrites() {}
    virtual bool CommitWrites() { return !WritesBlocked(); }

    // Why this store cannot keep writes now; kind None while it can. Set by the store when
    // opening or a write fails, or by BlockWrites.
    const StoreFault& Fault() const { return fault; }

    // From now on every set and delete does nothing and Fault() gives `why`: for a copy of
    // the game that must leave the store to another one (another tab of the page).
    void BlockWrites(StoreFault why);
    bool WritesBlocked() const { return blocked; }

protected:
    void SetFault(StoreFault why) { fault = std::move(why); }
    void ClearFault() { fault = {}; }

private:
    StoreFault fault;
    bool blocked = false;
};

} // namespace mk
