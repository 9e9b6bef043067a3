// SPDX-License-Identifier: MIT
// The C interface the benchmark calls: the crate's prebuilt searchers
// (memmem::Finder, memmem::FinderRev, built once and reused) and its one-shot
// calls (memmem::find, memmem::rfind). Offsets come back as isize, -1 for no
// match, so that the C++ side needs no Option. Its allocator counts the
// bytes the Rust side holds, for the table of what a prebuilt searcher costs.
use memchr::memmem::{Finder, FinderRev};
use std::alloc::{GlobalAlloc, Layout, System};
use std::os::raw::c_void;
use std::slice;
use std::sync::atomic::{AtomicUsize, Ordering};

extern "C" {
    fn malloc_usable_size(block: *mut c_void) -> usize;
}

// The system's allocator, counting the usable size of every block it holds,
// as the benchmark counts seekra's.
struct Counting;

static HELD: AtomicUsize = AtomicUsize::new(0);

unsafe impl GlobalAlloc for Counting {
    unsafe fn alloc(&self, layout: Layout) -> *mut u8 {
        let block = System.alloc(layout);
        if !block.is_null() {
            HELD.fetch_add(malloc_usable_size(block as *mut c_void), Ordering::Relaxed);
        }
        block
    }
    unsafe fn dealloc(&self, block: *mut u8, layout: Layout) {
        HELD.fetch_sub(malloc_usable_size(block as *mut c_void), Ordering::Relaxed);
        System.dealloc(block, layout)
    }
}

#[global_allocator]
static COUNTING: Counting = Counting;

#[no_mangle]
pub extern "C" fn seekra_bench_rust_heap_bytes() -> usize {
    HELD.load(Ordering::Relaxed)
}

unsafe fn bytes<'a>(data: *const u8, len: usize) -> &'a [u8] {
    if len == 0 {
        &[]
    } else {
        slice::from_raw_parts(data, len)
    }
}

fn offset(found: Option<usize>) -> isize {
    found.map_or(-1, |at| at as isize)
}

#[no_mangle]
pub unsafe extern "C" fn seekra_bench_finder_new(needle: *const u8, len: usize) -> *mut Finder<'static> {
    Box::into_raw(Box::new(Finder::new(bytes(needle, len)).into_owned()))
}

#[no_mangle]
pub unsafe extern "C" fn seekra_bench_finder_free(finder: *mut Finder<'static>) {
    if !finder.is_null() {
        drop(Box::from_raw(finder));
    }
}

#[no_mangle]
pub unsafe extern "C" fn seekra_bench_finder_find(finder: *const Finder<'static>, haystack: *const u8, len: usize) -> isize {
    offset((*finder).find(bytes(haystack, len)))
}

#[no_mangle]
pub unsafe extern "C" fn seekra_bench_finder_rev_new(needle: *const u8, len: usize) -> *mut FinderRev<'static> {
    Box::into_raw(Box::new(FinderRev::new(bytes(needle, len)).into_owned()))
}

#[no_mangle]
pub unsafe extern "C" fn seekra_bench_finder_rev_free(finder: *mut FinderRev<'static>) {
    if !finder.is_null() {
        drop(Box::from_raw(finder));
    }
}

#[no_mangle]
pub unsafe extern "C" fn seekra_bench_finder_rev_rfind(finder: *const FinderRev<'static>, haystack: *const u8, len: usize) -> isize {
    offset((*finder).rfind(bytes(haystack, len)))
}

#[no_mangle]
pub unsafe extern "C" fn seekra_bench_memmem_find(haystack: *const u8, len: usize, needle: *const u8, needle_len: usize) -> isize {
    offset(memchr::memmem::find(bytes(haystack, len), bytes(needle, needle_len)))
}

#[no_mangle]
pub unsafe extern "C" fn seekra_bench_memmem_rfind(haystack: *const u8, len: usize, needle: *const u8, needle_len: usize) -> isize {
    offset(memchr::memmem::rfind(bytes(haystack, len), bytes(needle, needle_len)))
}
