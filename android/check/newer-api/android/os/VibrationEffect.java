package android.os;

/** Check-only stand-in: the members of the platform's VibrationEffect (API 26) the activity uses. */
public abstract class VibrationEffect {
    public static final int DEFAULT_AMPLITUDE = -1;

    public static VibrationEffect createOneShot(long milliseconds, int amplitude) {
        throw new RuntimeException("Stub!");
    }
}
