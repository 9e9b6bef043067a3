// SPDX-License-Identifier: MIT
// The C interface the benchmark calls: the crate's prebuilt searchers
// (memmem::Finder, memmem::FinderRev, built once and reused) and its one-shot
// calls (memmem::find, memmem::rfind). Offsets come back as isize, -1 for no
// match, so that the C++ side needs no Option.
use memchr::memmem::{Finder, FinderRev};
use std::slice;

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
