// JavaScript the browser build links in (em++ --js-library).
mergeInto(LibraryManager.library, {
  // SDL's audio resumes the page's AudioContext on the first tap or key with
  // these; naming them here keeps them in the build.
  rb_web_keep_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  rb_web_keep_audio_helpers: function () {},
});
