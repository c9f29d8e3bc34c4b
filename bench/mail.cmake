# The mailbox: 100 mails in one notification shown in the mailbox; a 10-KB HTML mail body in the scrolling text.
kv_bench(bench_mail MailBench.cpp)
target_link_libraries(bench_mail PRIVATE social bench_support)
target_compile_definitions(bench_mail PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
