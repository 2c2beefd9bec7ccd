package android.view;

/** Check-only stand-in: the members of the platform's WindowInsets the activity uses. */
public final class WindowInsets {
    public DisplayCutout getDisplayCutout() {
        throw new RuntimeException("Stub!");
    }

    public RoundedCorner getRoundedCorner(int position) {
        throw new RuntimeException("Stub!");
    }
}
