package org.bladeband.app;

import android.app.Activity;
import java.util.ArrayList;
import java.util.List;

// A stand-in for the activity that hosts the game: it offers every message method and records each
// call as "<activity number>:<method>:<argument>".
public class BladebandActivity extends Activity {
    public static Activity currentActivity;

    private static final List<String> received = new ArrayList<>();
    private final int number;

    private BladebandActivity(int number) {
        this.number = number;
    }

    // The game's entry point for calls from the host, bound by the engine.
    public static native void sendToEngine(String object, String method, String text);

    public static void install(int number) {
        currentActivity = new BladebandActivity(number);
    }

    public static void uninstall() {
        currentActivity = null;
    }

    public static String takeReceived() {
        synchronized (received) {
            String all = String.join(",", received);
            received.clear();
            return all;
        }
    }

    // The host asks the game to quit from a thread of its own, as a real activity's UI thread would.
    public static void requestExit(final String objectName) throws InterruptedException {
        Thread thread = new Thread(() -> sendToEngine(objectName, "OnExitFromJava", "bye"));
        thread.start();
        thread.join();
    }

    private void record(String name, int arg) {
        synchronized (received) {
            received.add(number + ":" + name + ":" + arg);
        }
    }

    public void start(int arg) { record("start", arg); }
    public void moreGame(int arg) { record("moreGame", arg); }
    public void exit(int arg) { record("exit", arg); }
    public void startbutton(int arg) { record("startbutton", arg); }
    public void levelStart(int arg) { record("levelStart", arg); }
    public void moreGame2(int arg) { record("moreGame2", arg); }
    public void pause(int arg) { record("pause", arg); }
    public void resume(int arg) { record("resume", arg); }
    public void restart(int arg) { record("restart", arg); }
    public void pass(int arg) { record("pass", arg); }
    public void gameOver(int arg) { record("gameOver", arg); }
    public void playVedio(int arg) { record("playVedio", arg); }
    public void playVedio2(int arg) { record("playVedio2", arg); }
    public void shop(int arg) { record("shop", arg); }

    // Only an int method counts; a method of the same name without one is not a message method.
    public void noArgument() { record("noArgument", -1); }

    public void broken(int arg) {
        throw new IllegalStateException("the host failed");
    }
}
