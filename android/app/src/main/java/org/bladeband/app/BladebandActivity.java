package org.bladeband.app;

import android.app.Activity;
import android.os.Bundle;
import android.util.Log;

import org.libsdl.app.SDLActivity;

/**
 * The activity that hosts Bladeband. SDL's activity runs the game (libbladeband.so's SDL_main on a
 * thread of its own); this class is the host side of the game's host contract:
 *
 * - {@link #currentActivity}: the running activity, which the game reads for every message;
 * - one {@code public void name(int)} method per message the game sends (always with 0), called
 *   on the game's thread;
 * - {@link #sendToEngine}: the host's way back into the game, bound by the engine when it starts.
 *
 * The menu's exit button only tells the host ("exit"); the host decides, and here it answers by
 * asking the game to quit through the menu's OnExitFromJava. When the game's main returns, SDL's
 * activity finishes itself.
 */
public class BladebandActivity extends SDLActivity {
    private static final String TAG = "Bladeband";
    /** The scene object of the main menu and its method that quits the game. */
    static final String MENU_OBJECT = "Menu";
    static final String EXIT_METHOD = "OnExitFromJava";

    /** The running activity; null while none is. */
    public static Activity currentActivity;

    /** Calls method(text) on the scene object named object; queued to the game's thread. */
    public static native void sendToEngine(String object, String method, String text);

    @Override
    protected String[] getLibraries() {
        // SDL first; the last library holds SDL_main.
        return new String[] {"SDL2", "bladeband"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        currentActivity = this;
    }

    @Override
    protected void onDestroy() {
        if (currentActivity == this) {
            currentActivity = null;
        }
        super.onDestroy();
    }

    private static void heard(String message) {
        Log.i(TAG, "game: " + message);
    }

    // --- messages from the game: the argument is always 0 ---

    public void start(int unused) { heard("start"); }
    public void moreGame(int unused) { heard("moreGame"); }
    public void exit(int unused) {
        heard("exit");
        sendToEngine(MENU_OBJECT, EXIT_METHOD, "");
    }
    public void startbutton(int unused) { heard("startbutton"); }
    public void levelStart(int unused) { heard("levelStart"); }
    public void moreGame2(int unused) { heard("moreGame2"); }
    public void pause(int unused) { heard("pause"); }
    public void resume(int unused) { heard("resume"); }
    public void restart(int unused) { heard("restart"); }
    public void pass(int unused) { heard("pass"); }
    public void gameOver(int unused) { heard("gameOver"); }
    public void playVedio(int unused) { heard("playVedio"); }
    public void playVedio2(int unused) { heard("playVedio2"); }
    public void shop(int unused) { heard("shop"); }
}
