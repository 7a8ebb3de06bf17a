// For the suites only: GNOME Shell 43 answers org.gnome.Shell.Eval and its screenshot interface
// only in unsafe mode, which it has no flag for.
function init() {
    return {
        enable() {
            global.context.unsafe_mode = true;
        },
        disable() {
            global.context.unsafe_mode = false;
        },
    };
}
