package android.os;

/** Check-only stand-in: the members of the platform's Vibrator the activity uses. */
public abstract class Vibrator {
    public abstract boolean hasVibrator();

    /** @deprecated since API 26; use {@link #vibrate(VibrationEffect)}. */
    @Deprecated
    public void vibrate(long milliseconds) {
        throw new RuntimeException("Stub!");
    }

    public void vibrate(VibrationEffect vibe) {
        throw new RuntimeException("Stub!");
    }
}
