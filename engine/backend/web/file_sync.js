// fsync in the page, in place of Emscripten's own: there every call copies the whole mounted store to IndexedDB and
// waits for the copy (the frame that saves is held meanwhile). A stored file is written atomically: the temporary
// file is synced, renamed over the old one, then the directory is synced. In the page only the directory's sync makes
// anything last: the temporary file's copied the temporary into IndexedDB, and the directory's then deleted it there.
// So a file's sync returns at once (its bytes are already in the page's memory), and a directory's copies the store
// and waits for it as before: a save still lasts in IndexedDB when it returns. A copy IndexedDB refuses fails the sync
// (Emscripten's own returned a function there, which reached the game as success), so the save is reported and
// made again.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$SYSCALLS', '$FS'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    var mount = stream.node.mount;
    if (!FS.isDir(stream.node.mode) || !mount.type.syncfs) return 0;
    return Asyncify.handleSleep(function (wakeUp) {
      mount.type.syncfs(mount, false, function (error) {
        wakeUp(error ? {{{ cDefine('EIO') }}} : 0);
      });
    });
  },
});
