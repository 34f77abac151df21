#pragma once

namespace mk {

// Which controller keeps the single place when a second one of the same class is made.
enum class InstanceRule {
    FirstKeeps,     // the first live one keeps the place until it is destroyed
    NewestReplaces, // the newest takes the place; an older one loses it
};

// The single instance of a controller, reached as `T::instance`. The controller derives from
// SingleInstance<T, Rule>, calls Claim(this) in OnCreate and Release(this) in OnDestroy, so
// `instance` never points at a destroyed object.
//
//     class GameController : public Component,
//                            public SingleInstance<GameController, InstanceRule::NewestReplaces> {
//         void OnCreate() override { Claim(this); }
//         void OnDestroy() override { Release(this); }
//     };
template <typename T, InstanceRule Rule>
class SingleInstance {
public:
    static inline T* instance = nullptr;

protected:
    // Takes the place by the class's rule; true when `self` now holds it.
    static bool Claim(T* self) {
        if (Rule == InstanceRule::NewestReplaces || instance == nullptr) {
            instance = self;
        }
        return instance == self;
    }
    // Gives the place up if `self` holds it; a replaced older instance leaves it alone.
    static void Release(T* self) {
        if (instance == self) {
            instance = nullptr;
        }
    }
};

} // namespace mk
