package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

/**
 * A stand-in with the part of SDL 2.26's activity that BladebandActivity overrides or calls, so the
 * host activity compiles and is checked without SDL's sources. Never packaged: the real class comes
 * from SDL's source tree when Gradle builds the app.
 */
public class SDLActivity extends Activity {
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
    }
}
