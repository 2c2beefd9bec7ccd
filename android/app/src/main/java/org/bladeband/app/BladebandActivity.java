package org.bladeband.app;

import android.app.Activity;
import android.content.Context;
import android.os.Build;
import android.os.Bundle;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.util.Log;
import android.view.DisplayCutout;
import android.view.RoundedCorner;
import android.view.View;
import android.view.WindowInsets;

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
 *
 * The screen's safe insets (cut-outs and rounded corners, in physical pixels) go to the game's
 * SafeArea object as "left,top,right,bottom" whenever the system reports new ones, and again each
 * time the game says it is listening (start, levelStart): the native sendToEngine is bound only once
 * the game has started, after the first insets may already have arrived. {@link #vibrate} answers
 * the game's vibration message with the system vibrator.
 */
public class BladebandActivity extends SDLActivity {
    private static final String TAG = "Bladeband";
    /** The scene object of the main menu and its method that quits the game. */
    static final String MENU_OBJECT = "Menu";
    static final String EXIT_METHOD = "OnExitFromJava";
    /** The scene object that takes the screen's safe insets, and its method. */
    static final String SAFE_AREA_OBJECT = "SafeArea";
    static final String SAFE_INSETS_METHOD = "OnSafeInsets";
    /** The longest buzz the game may ask for; longer asks are cut to it (a stuck motor annoys). */
    static final int LONGEST_VIBRATION_MS = 1000;
    /**
     * How far in from both edges a rounded corner of radius r reaches a rectangle's corner:
     * r(1 - 1/sqrt(2)), so a HUD inset by it on both sides keeps its corners inside the screen.
     */
    static final double CORNER_INSET_PER_RADIUS = 1.0 - Math.sqrt(0.5);

    /** The running activity; null while none is. */
    public static Activity currentActivity;

    /** Calls method(text) on the scene object named object; queued to the game's thread. */
    public static native void sendToEngine(String object, String method, String text);

    @Override
    protected String[] getLibraries() {
        // SDL first; the last library holds SDL_main.
        return new String[] {"SDL2", "bladeband"};
    }

    /** The last safe insets the system reported, "left,top,right,bottom"; guarded by this. */
    private String safeInsets = "0,0,0,0";

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        currentActivity = this;
        // Called when the window is first laid out and on every change (rotation, a fold, a new
        // cut-out mode); the view's own handling runs on as before.
        getWindow().getDecorView().setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View view, WindowInsets insets) {
                insetsChanged(safeInsetsOf(insets));
                return view.onApplyWindowInsets(insets);
            }
        });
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

    /**
     * The insets that keep the game's HUD clear of the screen's cut-outs (API 28) and rounded
     * corners (API 31), "left,top,right,bottom"; older systems report neither and get zeros.
     */
    static String safeInsetsOf(WindowInsets insets) {
        int[] edges = new int[4]; // left, top, right, bottom
        if (Build.VERSION.SDK_INT >= 28) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                edges[0] = cutout.getSafeInsetLeft();
                edges[1] = cutout.getSafeInsetTop();
                edges[2] = cutout.getSafeInsetRight();
                edges[3] = cutout.getSafeInsetBottom();
            }
        }
        if (Build.VERSION.SDK_INT >= 31) {
            // Each corner pushes in the two edges it touches.
            int[][] cornerEdges = {
                {RoundedCorner.POSITION_TOP_LEFT, 0, 1}, {RoundedCorner.POSITION_TOP_RIGHT, 2, 1},
                {RoundedCorner.POSITION_BOTTOM_RIGHT, 2, 3}, {RoundedCorner.POSITION_BOTTOM_LEFT, 0, 3},
            };
            for (int[] corner : cornerEdges) {
                RoundedCorner rounded = insets.getRoundedCorner(corner[0]);
                if (rounded == null) {
                    continue;
                }
                int reach = (int) Math.ceil(rounded.getRadius() * CORNER_INSET_PER_RADIUS);
                edges[corner[1]] = Math.max(edges[corner[1]], reach);
                edges[corner[2]] = Math.max(edges[corner[2]], reach);
            }
        }
        return edges[0] + "," + edges[1] + "," + edges[2] + "," + edges[3];
    }

    private void insetsChanged(String insets) {
        synchronized (this) {
            safeInsets = insets;
        }
        sendSafeInsets();
    }

    /** Hands the last insets to the game; before the game has bound sendToEngine, keeps them. */
    private void sendSafeInsets() {
        String insets;
        synchronized (this) {
            insets = safeInsets;
        }
        try {
            sendToEngine(SAFE_AREA_OBJECT, SAFE_INSETS_METHOD, insets);
        } catch (UnsatisfiedLinkError notYet) {
            Log.i(TAG, "safe insets " + insets + " wait for the game to start");
        }
    }

    // --- messages from the game: the argument is always 0 ---

    public void start(int unused) {
        heard("start");
        sendSafeInsets();
    }
    public void moreGame(int unused) { heard("moreGame"); }
    public void exit(int unused) {
        heard("exit");
        sendToEngine(MENU_OBJECT, EXIT_METHOD, "");
    }
    public void startbutton(int unused) { heard("startbutton"); }
    public void levelStart(int unused) {
        heard("levelStart");
        sendSafeInsets();
    }
    public void moreGame2(int unused) { heard("moreGame2"); }
    public void pause(int unused) { heard("pause"); }
    public void resume(int unused) { heard("resume"); }
    public void restart(int unused) { heard("restart"); }
    public void pass(int unused) { heard("pass"); }
    public void gameOver(int unused) { heard("gameOver"); }
    public void playVedio(int unused) { heard("playVedio"); }
    public void playVedio2(int unused) { heard("playVedio2"); }
    public void shop(int unused) { heard("shop"); }

    /**
     * Buzzes the phone for ms milliseconds (cut to {@link #LONGEST_VIBRATION_MS}); nothing for 0 or
     * less, or on a phone without a vibrator. Called on the game's thread; the vibrator is safe there.
     */
    @SuppressWarnings("deprecation") // vibrate(long): the only way before API 26
    public void vibrate(int ms) {
        if (ms <= 0) {
            return;
        }
        int length = Math.min(ms, LONGEST_VIBRATION_MS);
        Vibrator vibrator = (Vibrator) getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator()) {
            return;
        }
        if (Build.VERSION.SDK_INT >= 26) {
            vibrator.vibrate(VibrationEffect.createOneShot(length, VibrationEffect.DEFAULT_AMPLITUDE));
        } else {
            vibrator.vibrate(length);
        }
    }
}
