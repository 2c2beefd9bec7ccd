package android.app;

// Stands in for the platform's activity class on a desktop Java VM, so the host class below has the
// same shape as on a phone.
public class Activity {
}
