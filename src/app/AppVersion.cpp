// The program's version text, kept in the app library so every front end reports the same.
namespace mk {
const char* AppVersion() {
    return "0.1";
}
} // namespace mk
