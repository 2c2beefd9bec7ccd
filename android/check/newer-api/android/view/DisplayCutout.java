package android.view;

/** Check-only stand-in: the members of the platform's DisplayCutout (API 28) the activity uses. */
public final class DisplayCutout {
    public int getSafeInsetLeft() {
        throw new RuntimeException("Stub!");
    }

    public int getSafeInsetTop() {
        throw new RuntimeException("Stub!");
    }

    public int getSafeInsetRight() {
        throw new RuntimeException("Stub!");
    }

    public int getSafeInsetBottom() {
        throw new RuntimeException("Stub!");
    }
}
